#pragma once

#include "platform/art/ArtKit.h"

#include <functional>

// One cat construction for every cat of the catalogue, so that the whole diary has one style: a round,
// soft, sitting cat with a big face, whose look is a handful of parameters.
namespace purrnal::art {

enum class Eye {
    Round,
    Wide,
    Sparkle,
    Happy,
    Closed,
    Line,
    HalfLid,
    Heart,
    Star,
    Teary,
    Squeeze,
    Spiral,
    Dot,
    Angry,
    Sleepy,
    Hollow,
    Squint,
    Soft
};
enum class Brow { None, Raised, Worried, Angry, Flat, Skeptic, Soft };
enum class Mouth {
    Cat,
    Smile,
    Open,
    SmallO,
    BigO,
    Frown,
    Wobbly,
    Flat,
    Smirk,
    Grit,
    Tongue,
    Fang,
    Pout,
    Grin,
    Hiss
};
enum class Ears { Up, Perked, Tilted, Back, Flat, Droopy };
enum class Tail { Up, Curl, Down, Puffed, Wrap, Hidden };
enum class Paws { Down, Up, Face, Cheeks, Hold, Chest, Wave, Cross, Chin, Forehead, Mouth, Tucked, Spread };
enum class Marks { None, Tabby, EyePatch, Calico, Tuxedo, Points, Spots, Socks, Blaze, Panda };

/// The colours of a coat: main fur, markings, a second marking colour (calico), belly and muzzle.
struct Fur {
    Rgb base;
    Rgb patch;
    Rgb patch2;
    Rgb belly;
};

/// Everything that makes one cat look the way it does. Units are cat units: the body is about 200 wide and
/// 172 high around (0, 0), y down, ears reach to about y = −135.
struct CatLook {
    Fur fur;
    Marks marks = Marks::None;
    double width = 1;  // body width factor
    double height = 1; // body height factor
    double tilt = 0;   // degrees, the whole cat leaning about its base
    double faceX = 0;  // face offset: looking aside …
    double faceY = 0;  // … chin up (negative) or head down (positive)
    double gazeX = 0;  // pupils' direction, −1..1
    double gazeY = 0;
    Ears ears = Ears::Up;
    Tail tail = Tail::Up;
    Paws paws = Paws::Down;
    Eye leftEye = Eye::Round;
    Eye rightEye = Eye::Round;
    Brow brows = Brow::None;
    Mouth mouth = Mouth::Cat;
    double blush = 0.45; // 0..1
    bool puffedCheeks = false;
    bool whiskers = true;
    Rgb tint{0, 0, 0}; // a wash over the face (anger red, sour green …)
    double tintAmount = 0;
    bool gloom = false;   // blue shadow lines over the forehead
    bool tremble = false; // a doubled, shaken outline
    double scale = 1;     // the whole cat, about its base
};

/// Points where props meet a cat drawn with `drawCat`, in the cat's units (tilt and scale included).
struct CatFrame {
    double headTopY;                  // top of the head between the ears
    double faceX, faceY;              // centre of the face
    double leftPawX, rightPawX, pawY; // where held things sit
    double bodyHalfWidth, bodyHalfHeight;
};

/// Where the parts of a cat drawn with `look` lie, without drawing it.
CatFrame catFrame(const CatLook& look);

/// Draws the cat centred on (0, 0) in the current user space; `cr` keeps its state. `held` is drawn after the
/// body and face but before the paws, so the paws can hold it, in the cat's own units (before its tilt and
/// scale), so worn and held things follow its pose.
void drawCat(cairo_t* cr, const CatLook& look, const std::function<void()>& held = {});

} // namespace purrnal::art
