#pragma once

#include <string_view>

// The painters of the catalogue's picture sets. Each draws one picture into an ArtContext whose user space
// spans the picture's pixel size; the catalogue calls them, nothing else should.
namespace purrnal::art {

struct ArtContext;

/// A picture's size in pixels.
struct Size {
    int width;
    int height;
};

// The body shape of a screen cat is chosen by its picture's exact world size: round emotion cats are 4.48
// wide, tall festival cats 5.1 high, activity cats 4.4 high (and none of the others' width or height).
inline constexpr Size EmotionCatSize{448, 420};
inline constexpr Size FestivalCatSize{440, 510};
inline constexpr Size ActivityCatSize{460, 440};

/// A positive emotion cat; `group` is 0..27, 28 for any other word.
void paintPoEmotionCat(ArtContext& art, int group);
/// A negative emotion cat (`group` 0..34, 35 for any other word), or its comforted twin when `relieved`.
void paintNeEmotionCat(ArtContext& art, int group, bool relieved);
/// Festival picture `picture`: 2k is festival k's happy cat, 2k + 1 its cat in a low mood.
void paintFestivalCat(ArtContext& art, int picture);
/// Activity picture `index`: 0..40 the built-in activities, 41..49 for the user's own.
void paintActivityCat(ArtContext& art, int index);

/// The size of an interface picture (mode pictures, frames, stars, switches, panels …) by its name.
Size interfacePictureSize(std::string_view name);
/// Draws the interface picture `name`; an unknown name draws the placeholder cat.
void paintInterfacePicture(ArtContext& art, std::string_view name);

} // namespace purrnal::art
