#pragma once

#include "art/CatPainter.h"

// Small things drawn with a cat to say what it feels or does: marks of feeling ("!", sweat, steam), things it
// holds (a flower, a lemon), things around it (a rain cloud, a box). Each is drawn around its own origin in
// cat units, so one call places and sizes it.
namespace purrnal::art {

enum class Prop {
    // Marks of feeling: the comforted twin of a negative cat drops these.
    Exclaim,
    Question,
    Interrobang,
    Sparkles,
    Hearts,
    Notes,
    Confetti,
    Tremble,
    Sweat,
    BigSweat,
    Steam,
    AngerMark,
    Scribble,
    Knot,
    DarkAura,
    Stink,
    Arrows,
    Dots,
    Lightning,
    Zzz,
    Sigh,
    Hmph,
    Tears,
    Shadow,
    SpeedLines,
    // Things: kept by the twin.
    Lightbulb,
    StarBurst,
    Sun,
    Leaf,
    Magnifier,
    MiniCat,
    Medal,
    Crown,
    IceCream,
    Chick,
    ShootingStar,
    Umbrella,
    LightStick,
    ThoughtCat,
    Cushion,
    Flag,
    Clover,
    Swirl,
    Flower,
    Check,
    BigHeart,
    Gift,
    Box,
    Lemon,
    Clock,
    Scale,
    RainCloud,
    Moon,
    WatchEye,
    EmptyBowl,
    FullBowl,
    Horns,
    Block,
    BrokenHeart,
    DroppedIceCream,
    WhiteFlag,
    Yarn,
    Balloon,
    PoppedBalloon,
    Blanket,
    Books,
    Cup,
    Puddle,
    // Comfort, added to the twin.
    SmallHeart,
    Bandage,
    Quilt,
    Scarf,
    SunPeek,
};

/// True for the marks of feeling that go away once a cat is comforted.
bool isFeelingMark(Prop prop);

/// Draws `prop` at (x, y), `s` times its own size, for a cat that looks like `cat`.
void drawProp(ArtContext& art, Prop prop, double x, double y, double s, const CatLook& cat);

} // namespace purrnal::art
