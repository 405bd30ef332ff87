/*
 * Supplies ready-made colour sets for a cat's fur, each made of four RGB colours on a 0 to 255
 * scale. The painter reads four roles from a set: base for body, lids and ears, patch and patch2
 * for markings, belly for the chest and muzzle. A coat brings colours but no pattern: the marks
 * value of the look picks the shapes, so one coat can be worn plain, striped or spotted.
 */
#pragma once

#include "art/CatPainter.h"

// The coats the diary's cats wear, shared by every set so that the same cat looks the same everywhere.
namespace purrnal::art {

// Warm coats for positive cats.
inline constexpr Fur Ginger{{244, 164, 96}, {214, 118, 60}, {110, 80, 70}, {255, 243, 222}};
inline constexpr Fur CreamFur{{255, 228, 184}, {236, 176, 112}, {150, 110, 80}, {255, 251, 244}};
inline constexpr Fur Honey{{246, 196, 108}, {220, 146, 70}, {140, 96, 60}, {255, 243, 222}};
inline constexpr Fur SnowFur{{252, 249, 244}, {244, 186, 124}, {120, 100, 96}, {255, 255, 255}};
// The painter reads patch2 when the marks are Calico: for the spot at the top right, the one low
// on the left flank and the bands on the tail. With any other marks that colour does not show.
inline constexpr Fur CalicoFur{{253, 247, 238}, {242, 150, 76}, {104, 86, 88}, {255, 255, 255}};
inline constexpr Fur Peach{{250, 196, 176}, {236, 150, 132}, {170, 100, 96}, {255, 238, 228}};
inline constexpr Fur Golden{{250, 212, 100}, {228, 160, 60}, {150, 100, 50}, {255, 246, 220}};
inline constexpr Fur Siamese{{250, 236, 214}, {132, 96, 80}, {100, 70, 60}, {255, 251, 244}};
inline constexpr Fur Cocoa{{196, 140, 98}, {150, 98, 64}, {90, 60, 40}, {250, 228, 200}};
inline constexpr Fur Panda{{252, 250, 246}, {64, 60, 70}, {64, 60, 70}, {255, 255, 255}};
inline constexpr Fur Tortie{{190, 128, 92}, {244, 166, 96}, {96, 72, 70}, {250, 230, 210}};

// Cool, muted coats for negative cats.
inline constexpr Fur Ash{{214, 214, 222}, {170, 170, 186}, {120, 120, 136}, {242, 242, 248}};
inline constexpr Fur GreyFur{{176, 178, 190}, {132, 134, 150}, {96, 98, 112}, {228, 230, 238}};
inline constexpr Fur BlueGrey{{150, 168, 196}, {112, 128, 160}, {80, 94, 124}, {216, 226, 240}};
inline constexpr Fur Charcoal{{100, 98, 114}, {72, 70, 84}, {60, 58, 70}, {182, 180, 194}};
inline constexpr Fur LilacFur{{186, 172, 204}, {146, 130, 170}, {110, 96, 136}, {232, 226, 242}};
inline constexpr Fur Smoky{{166, 148, 140}, {126, 108, 102}, {96, 80, 76}, {222, 212, 206}};
inline constexpr Fur Slate{{128, 142, 168}, {96, 108, 134}, {70, 80, 104}, {202, 210, 226}};
inline constexpr Fur Dusk{{140, 130, 166}, {106, 96, 132}, {80, 72, 104}, {208, 202, 226}};
inline constexpr Fur Sage{{168, 184, 160}, {128, 146, 120}, {96, 110, 90}, {224, 232, 216}};

} // namespace purrnal::art
