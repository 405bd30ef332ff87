/*
 * Paints one emotion cat for a group number. The number selects a recipe, which is a CatLook plus
 * a list of placed props, and a relieved negative cat has its recipe rewritten by comforted before
 * anything is drawn. paintEmotionCat then turns any recipe into a picture in layers: props behind,
 * the cat with its held props, props in front. Recipes are built anew on each call, and no state
 * is kept here between pictures.
 */
#include "art/CatArt.h"
#include "art/CatCoats.h"
#include "art/CatPainter.h"
#include "art/Props.h"
#include "platform/art/ArtKit.h"

#include <cassert>
#include <vector>

// The emotion cats. Each emotion group has one cat whose face, ears, tail, posture and one small prop say its
// feeling at a glance. Positive cats wear warm coats, sit up with ears and tails up; negative cats wear cool,
// muted coats and slump with ears back and tails down. A comforted negative cat is the same cat — coat,
// markings, shape and prop — with a soft face, a heart and a plaster, quilt or scarf.
namespace purrnal::art {

namespace {

// Decides when a prop is painted. Behind comes before the cat and Front after it, both in the
// untilted, unscaled space around the cat. Held is painted inside drawCat, over the body and face
// but under the paws, and so follows the cat's tilt and scale.
enum class Layer { Behind, Held, Front };

// One prop at (x, y) in cat units, y down from the body's centre, with s as its size factor. The
// layer comes last and has a default, so a recipe names it only for props that are not in front.
struct Placed {
    Prop prop;
    double x, y, s;
    Layer layer = Layer::Front;
};

// A recipe is plain data that can be copied and changed before painting. Within one layer, props
// are painted in list order, so later ones cover earlier ones.
struct EmotionCat {
    CatLook look;
    std::vector<Placed> props;
};

// A tint shows only through tintAmount, which is 0 by default, so recipes set the two together and
// comforted removes the wash by zeroing the amount alone.
constexpr Rgb AngerRed{230, 60, 50};
constexpr Rgb SourGreen{150, 200, 60};
constexpr Rgb ShockBlue{120, 150, 230};

// Everything but coat and markings keeps the CatLook defaults: round eyes, cat mouth, ears and
// tail up, blush 0.45. The result replaces a whole look, so a recipe must call this first and then
// make its changes.
CatLook warm(Fur fur, Marks marks = Marks::None) {
    CatLook look;
    look.fur = fur;
    look.marks = marks;
    return look;
}

// A negative cat starts slumped: lower and wider, ears back, tail down, no blush.
CatLook cool(Fur fur, Marks marks = Marks::None) {
    CatLook look;
    look.fur = fur;
    look.marks = marks;
    look.width = 1.04;
    look.height = 0.93;
    look.ears = Ears::Back;
    look.tail = Tail::Down;
    // A faint trace of colour stays, a third of the default 0.45.
    look.blush = 0.15;
    // Recipes that set no mouth, such as groups 1 and 18, keep this frown.
    look.mouth = Mouth::Frown;
    return look;
}

// For matching eyes only; cats with two different eyes set leftEye and rightEye directly.
void eyes(CatLook& look, Eye both) {
    look.leftEye = look.rightEye = both;
}

// Builds the recipe for a positive group. The case number is also the picture's index in its name
// list, so cases can't be renumbered without moving pictures to other emotions.
EmotionCat positiveCat(int group) {
    EmotionCat c;
    // References into c: assigning to l or p below fills in the result itself.
    CatLook& l = c.look;
    auto& p = c.props;
    switch (group) {
    case 0: // surprise
        l = warm(CreamFur);
        l.ears = Ears::Perked;
        eyes(l, Eye::Wide);
        l.brows = Brow::Raised;
        l.mouth = Mouth::SmallO;
        l.paws = Paws::Cheeks;
        p = {{Prop::Exclaim, 108, -108, 1.05}, {Prop::Sparkles, -118, -108, 0.7}};
        break;
    case 1: // excitement, vigour
        l = warm(Ginger, Marks::Tabby);
        l.ears = Ears::Perked;
        eyes(l, Eye::Sparkle);
        l.mouth = Mouth::Open;
        l.paws = Paws::Up;
        l.tilt = -4;
        l.blush = 0.75;
        p = {{Prop::Confetti, -108, -118, 1}, {Prop::Sparkles, 112, -118, 0.9}};
        break;
    case 2: // satisfaction, fulfilment
        l = warm(Honey);
        l.width = 1.08;
        eyes(l, Eye::Closed);
        l.mouth = Mouth::Smile;
        l.paws = Paws::Chest;
        l.tail = Tail::Curl;
        p = {{Prop::Check, 108, -108, 1}, {Prop::Sparkles, -118, -104, 0.6}};
        break;
    case 3: // in love
        l = warm(Peach);
        eyes(l, Eye::Heart);
        l.blush = 1;
        l.tilt = 5;
        p = {{Prop::Hearts, 108, -112, 1.1}, {Prop::Hearts, -118, -92, 0.6}};
        break;
    case 4: // gratitude
        l = warm(CalicoFur, Marks::Calico);
        eyes(l, Eye::Closed);
        l.brows = Brow::Soft;
        l.mouth = Mouth::Smile;
        l.paws = Paws::Hold;
        // Held puts the flower under the paws, so they seem to grip it; in the Front layer it
        // would cover them.
        p = {{Prop::Flower, 0, 6, 0.85, Layer::Held},
             {Prop::Sparkles, -118, -108, 0.6},
             {Prop::SmallHeart, 116, -106, 1}};
        break;
    case 5: // insight, understanding
        l = warm(Golden, Marks::Blaze);
        eyes(l, Eye::Sparkle);
        l.mouth = Mouth::Open;
        l.paws = Paws::Wave;
        l.ears = Ears::Perked;
        p = {{Prop::Lightbulb, 96, -104, 0.85}};
        break;
    case 6: // belonging
        l = warm(Ginger);
        eyes(l, Eye::Closed);
        l.mouth = Mouth::Smile;
        l.tail = Tail::Curl;
        l.blush = 0.7;
        l.faceX = -6;
        // With a body about 200 wide, x = 100 is its right edge, so the small cat leans against
        // the big one's side, near the ground.
        p = {{Prop::MiniCat, 100, 76, 0.38},
             {Prop::SmallHeart, 88, -112, 0.9},
             {Prop::SmallHeart, 120, -80, 0.6}};
        break;
    case 7: // awe, reverence
        l = warm(Siamese, Marks::Points);
        eyes(l, Eye::Sparkle);
        l.gazeY = -1;
        l.faceY = -6;
        l.mouth = Mouth::SmallO;
        l.paws = Paws::Hold;
        p = {{Prop::StarBurst, 94, -104, 0.78}, {Prop::Sparkles, -118, -112, 0.6}};
        break;
    case 8: // confidence, optimism
        l = warm(Honey, Marks::Tabby);
        l.leftEye = Eye::Round;
        l.rightEye = Eye::Happy;
        l.mouth = Mouth::Smile;
        l.paws = Paws::Wave;
        l.tilt = -3;
        p = {{Prop::Sun, -104, -110, 0.8}, {Prop::Sparkles, 120, -120, 0.6}};
        break;
    case 9: // calm, security
        l = warm(SnowFur);
        eyes(l, Eye::Closed);
        l.tail = Tail::Wrap;
        l.paws = Paws::Tucked;
        l.blush = 0.35;
        p = {{Prop::Leaf, 8, -100, 0.8}};
        break;
    case 10: // relaxation, relief
        l = warm(CreamFur, Marks::Socks);
        l.width = 1.16;
        l.height = 0.84;
        eyes(l, Eye::Line);
        l.mouth = Mouth::Smile;
        l.paws = Paws::Spread;
        l.tail = Tail::Down;
        p = {{Prop::Sigh, -112, -20, 1.3}};
        break;
    case 11: // curiosity
        l = warm(CalicoFur, Marks::Calico);
        l.tilt = 8;
        l.ears = Ears::Perked;
        l.gazeX = 0.5;
        l.mouth = Mouth::SmallO;
        l.paws = Paws::Wave;
        // The magnifier is Held, so it turns with the 8 degree tilt and stays at the raised paw.
        // The question mark is painted after the cat, outside that tilt.
        p = {{Prop::Magnifier, 37, -28, 0.9, Layer::Held}, {Prop::Question, -118, -108, 0.6}};
        break;
    case 12: // puzzlement, doubt
        l = warm(CreamFur, Marks::Tabby);
        l.tilt = -8;
        eyes(l, Eye::Dot);
        l.brows = Brow::Skeptic;
        l.mouth = Mouth::Wobbly;
        l.paws = Paws::Chin;
        l.ears = Ears::Tilted;
        p = {{Prop::Question, 110, -114, 1.1}, {Prop::Question, -120, -100, 0.6}};
        break;
    case 13: // joy
        l = warm(Golden);
        eyes(l, Eye::Happy);
        l.mouth = Mouth::Open;
        l.paws = Paws::Up;
        l.blush = 0.8;
        l.ears = Ears::Perked;
        p = {{Prop::Notes, 106, -110, 1}, {Prop::Confetti, -108, -118, 0.9}};
        break;
    case 14: // warmth, tenderness
        l = warm(Peach, Marks::Socks);
        eyes(l, Eye::Closed);
        l.mouth = Mouth::Smile;
        l.paws = Paws::Hold;
        l.blush = 0.9;
        p = {{Prop::BigHeart, 0, 30, 0.95, Layer::Held},
             {Prop::SmallHeart, -114, -108, 0.9},
             {Prop::SmallHeart, 118, -96, 0.7}};
        break;
    case 15: // pride, honour
        l = warm(Ginger, Marks::Blaze);
        l.faceY = -10;
        eyes(l, Eye::Closed);
        l.mouth = Mouth::Smile;
        l.tail = Tail::Up;
        // Held doesn't need Paws::Hold. Here it places the medal on the chest, while the paws stay
        // down.
        p = {{Prop::Medal, 0, 34, 1, Layer::Held}, {Prop::Sparkles, 114, -112, 0.8}};
        break;
    case 16: // enjoyment, appreciation
        l = warm(CreamFur);
        eyes(l, Eye::Happy);
        l.mouth = Mouth::Tongue;
        l.paws = Paws::Hold;
        l.blush = 0.7;
        p = {{Prop::IceCream, 0, 22, 0.8, Layer::Held}, {Prop::Sparkles, 112, -112, 0.7}};
        break;
    case 17: // tender care, compassion
        l = warm(SnowFur, Marks::EyePatch);
        eyes(l, Eye::Soft);
        l.gazeY = 1;
        l.faceY = 4;
        l.paws = Paws::Hold;
        l.blush = 0.6;
        p = {{Prop::Chick, 0, 28, 1, Layer::Held}, {Prop::SmallHeart, 100, -110, 0.9}};
        break;
    case 18: // hope, longing
        l = warm(Honey, Marks::Socks);
        eyes(l, Eye::Sparkle);
        l.gazeX = 0.6;
        l.gazeY = -1;
        l.faceX = 6;
        l.faceY = -6;
        l.mouth = Mouth::SmallO;
        l.paws = Paws::Hold;
        p = {{Prop::ShootingStar, 96, -122, 1}};
        break;
    case 19: // caring
        l = warm(Ginger, Marks::Socks);
        eyes(l, Eye::Soft);
        l.mouth = Mouth::Smile;
        l.paws = Paws::Hold;
        l.blush = 0.6;
        p = {{Prop::Cup, 0, 26, 1, Layer::Held},
             {Prop::SmallHeart, 106, -104, 1},
             {Prop::SmallHeart, 82, -134, 0.6}};
        break;
    case 20: // admiration, respect
        l = warm(CreamFur, Marks::Points);
        // Recolours only the markings and keeps the rest of the coat. It must follow warm(), which
        // would overwrite it.
        l.fur.patch = {220, 160, 110};
        eyes(l, Eye::Star);
        l.mouth = Mouth::Open;
        l.paws = Paws::Wave;
        l.blush = 0.8;
        p = {{Prop::LightStick, 110, -44, 0.8}, {Prop::Sparkles, -116, -110, 0.7}};
        break;
    case 21: // missing someone
        l = warm(Honey, Marks::Socks);
        eyes(l, Eye::Soft);
        l.gazeX = 0.6;
        l.gazeY = -0.6;
        l.tail = Tail::Wrap;
        l.paws = Paws::Tucked;
        p = {{Prop::ThoughtCat, 96, -116, 0.95}};
        break;
    case 22: // comfort, ease
        l = warm(Cocoa, Marks::Tuxedo);
        eyes(l, Eye::Closed);
        l.mouth = Mouth::Smile;
        l.width = 1.06;
        // The body ends near y = 86, half of its 172 height, so a cushion centred at 82 and
        // painted first has the cat sitting on it.
        p = {{Prop::Cushion, 0, 82, 0.9, Layer::Behind}, {Prop::Notes, 108, -112, 0.7}};
        break;
    case 23: // mission, meaning
        l = warm(Golden, Marks::Tabby);
        l.brows = Brow::Flat;
        l.mouth = Mouth::Smile;
        l.paws = Paws::Wave;
        l.ears = Ears::Perked;
        p = {{Prop::Flag, 100, -14, 0.78}, {Prop::Sparkles, -116, -110, 0.6}};
        break;
    case 24: // superiority
        l = warm(SnowFur, Marks::Points);
        l.fur.patch = {170, 140, 120};
        l.faceY = -12;
        eyes(l, Eye::HalfLid);
        l.brows = Brow::Skeptic;
        l.mouth = Mouth::Smirk;
        p = {{Prop::Crown, 0, -104, 0.85}};
        break;
    case 25: // consolation
        l = warm(Peach);
        eyes(l, Eye::Closed);
        l.mouth = Mouth::Smile;
        l.paws = Paws::Chest;
        l.blush = 0.7;
        // Layers outrank list order: the heart is listed second but, being Held, is painted before
        // the sweat drop.
        p = {{Prop::Sweat, 62, -14, 0.7},
             {Prop::SmallHeart, 0, 40, 1.2, Layer::Held},
             {Prop::Sparkles, 112, -110, 0.6}};
        break;
    case 26: // luck
        l = warm(CalicoFur, Marks::Calico);
        l.leftEye = Eye::Happy;
        l.rightEye = Eye::Sparkle;
        l.mouth = Mouth::Open;
        l.paws = Paws::Hold;
        p = {{Prop::Clover, 0, 12, 0.9, Layer::Held},
             {Prop::Sparkles, 112, -114, 0.8},
             {Prop::Sparkles, -116, -100, 0.55}};
        break;
    case 27: // mixed feelings
        l = warm(Tortie, Marks::Calico);
        l.leftEye = Eye::Happy;
        l.rightEye = Eye::Teary;
        l.mouth = Mouth::Wobbly;
        l.tilt = 4;
        p = {{Prop::Swirl, 108, -116, 1}};
        break;
    // Group 28 lands here, as would any number outside the cases if asserts are compiled out.
    default: // any other word
        l = warm(CreamFur);
        l.mouth = Mouth::Smile;
        p = {{Prop::Sparkles, 112, -114, 0.6}};
        break;
    }
    return c;
}

// Builds the recipe for a negative group, with the same numbering rule as positiveCat. comforted
// starts from this result, so a change of coat, shape or prop here also reaches the comforted
// twin.
EmotionCat negativeCat(int group) {
    EmotionCat c;
    CatLook& l = c.look;
    auto& p = c.props;
    switch (group) {
    case 0: // fear
        l = cool(Ash);
        l.ears = Ears::Flat;
        eyes(l, Eye::Wide);
        l.brows = Brow::Worried;
        l.mouth = Mouth::Wobbly;
        l.tail = Tail::Puffed;
        l.paws = Paws::Cheeks;
        l.tremble = true;
        p = {{Prop::Tremble, 0, 0, 1}, {Prop::Sweat, -92, -96, 1.1}, {Prop::Sweat, 110, -70, 0.8}};
        break;
    case 1: // neglected, unloved
        l = cool(GreyFur);
        l.ears = Ears::Droopy;
        eyes(l, Eye::Teary);
        l.gazeY = 1;
        l.tail = Tail::Hidden;
        l.paws = Paws::Tucked;
        p = {{Prop::Box, 0, 56, 1}, {Prop::Sigh, -118, -40, 0.9}};
        break;
    case 2: // anger
        l = cool(Smoky);
        // Undoes the slump of cool(), since an angry cat draws itself up to full height; shock and
        // schadenfreude do the same.
        l.height = 1;
        eyes(l, Eye::Angry);
        l.brows = Brow::Angry;
        l.mouth = Mouth::Grit;
        l.tint = AngerRed;
        l.tintAmount = 0.5;
        l.tail = Tail::Puffed;
        p = {{Prop::Steam, -112, -112, 0.9}, {Prop::Steam, 92, -124, 0.9}, {Prop::AngerMark, 96, -62, 0.75}};
        break;
    case 3: // pent-up frustration
        l = cool(Slate);
        l.puffedCheeks = true;
        eyes(l, Eye::Squeeze);
        l.mouth = Mouth::Flat;
        l.tint = AngerRed;
        // Half the wash of the openly angry cat above, for anger that is held in.
        l.tintAmount = 0.25;
        p = {{Prop::Scribble, 96, -118, 0.9}};
        break;
    case 4: // self-blame, regret
        l = cool(GreyFur, Marks::Tabby);
        l.paws = Paws::Forehead;
        eyes(l, Eye::Squeeze);
        l.mouth = Mouth::Wobbly;
        p = {{Prop::Sweat, -98, -92, 1}, {Prop::Sigh, -124, 10, 0.9}};
        break;
    case 5: // hatred, hostility
        l = cool(Charcoal);
        l.ears = Ears::Flat;
        eyes(l, Eye::Angry);
        l.gazeX = 0.7;
        l.brows = Brow::Angry;
        l.mouth = Mouth::Hiss;
        l.tail = Tail::Puffed;
        // Behind keeps the aura from covering the cat, although both are centred on the same
        // point.
        p = {{Prop::DarkAura, 0, 0, 1, Layer::Behind}};
        break;
    case 6: // inferiority, humiliation
        l = cool(Ash);
        // Shrinks the whole cat about its base, so the head comes down while the seat stays put.
        // paintEmotionCat does not scale Front props with it, which is why the sweat drop below is
        // placed closer in than on full-size cats.
        l.scale = 0.72;
        l.ears = Ears::Flat;
        eyes(l, Eye::Dot);
        l.gazeY = 1;
        l.faceY = 8;
        l.mouth = Mouth::Wobbly;
        l.paws = Paws::Tucked;
        p = {{Prop::Shadow, 0, 84, 1, Layer::Behind}, {Prop::Sweat, -62, -44, 0.8}};
        break;
    case 7: // jealousy
        l = cool(BlueGrey);
        eyes(l, Eye::HalfLid);
        l.gazeX = -1;
        l.brows = Brow::Angry;
        l.mouth = Mouth::Pout;
        l.tint = SourGreen;
        l.tintAmount = 0.4;
        l.paws = Paws::Hold;
        p = {{Prop::Lemon, 0, 30, 1, Layer::Held}, {Prop::Hmph, 88, -40, 1}};
        break;
    case 8: // impatience
        l = cool(LilacFur);
        l.brows = Brow::Worried;
        l.mouth = Mouth::Wobbly;
        l.tilt = -4;
        l.ears = Ears::Tilted;
        p = {{Prop::Clock, 106, -104, 0.9}, {Prop::Sweat, -100, -88, 0.9}};
        break;
    case 9: // contempt
        l = cool(Smoky, Marks::Points);
        l.faceY = -10;
        l.faceX = -10;
        eyes(l, Eye::HalfLid);
        l.gazeX = -1;
        l.brows = Brow::Skeptic;
        l.mouth = Mouth::Smirk;
        l.paws = Paws::Mouth;
        l.height = 0.98;
        p = {{Prop::Hmph, 76, -48, 1}};
        break;
    case 10: // absurdity
        l = cool(Ash, Marks::Spots);
        l.leftEye = Eye::Dot;
        l.rightEye = Eye::Wide;
        l.mouth = Mouth::Flat;
        l.ears = Ears::Tilted;
        l.tilt = 6;
        p = {{Prop::Interrobang, 106, -118, 1}};
        break;
    case 11: // resistance, aversion
        l = cool(Charcoal, Marks::Socks);
        eyes(l, Eye::Squeeze);
        l.mouth = Mouth::Pout;
        l.paws = Paws::Cross;
        l.faceX = -14;
        p = {{Prop::Hmph, 70, -50, 1}};
        break;
    case 12: // disgust
        l = cool(Sage);
        l.tint = SourGreen;
        l.tintAmount = 0.45;
        eyes(l, Eye::Squeeze);
        l.mouth = Mouth::Tongue;
        l.paws = Paws::Mouth;
        p = {{Prop::Stink, 108, -92, 1}};
        break;
    case 13: // injustice
        l = cool(Slate);
        eyes(l, Eye::Teary);
        l.brows = Brow::Worried;
        l.mouth = Mouth::Pout;
        p = {{Prop::Scale, 100, -84, 0.7}, {Prop::AngerMark, -108, -112, 0.55}};
        break;
    case 14: // offended, deceived
        l = cool(GreyFur, Marks::Tabby);
        eyes(l, Eye::Wide);
        l.brows = Brow::Worried;
        l.mouth = Mouth::Frown;
        // Ears reach to about y = −135, so −146 puts the exclamation mark above them. The arrows
        // are in the Front layer and are painted over the cat.
        p = {{Prop::Arrows, 0, -30, 0.85}, {Prop::Exclaim, 4, -146, 0.55}};
        break;
    case 15: // boredom
        l = cool(Dusk);
        l.width = 1.14;
        // Wide and low together with spread paws makes the cat lie flat; groups 23 and 27 change
        // the body in the same direction.
        l.height = 0.84;
        eyes(l, Eye::HalfLid);
        l.gazeX = 1;
        l.mouth = Mouth::Flat;
        l.paws = Paws::Spread;
        p = {{Prop::Dots, 110, -104, 0.8}};
        break;
    case 16: // shock
        l = cool(Ash);
        l.height = 1;
        l.ears = Ears::Perked;
        eyes(l, Eye::Wide);
        l.brows = Brow::Raised;
        l.mouth = Mouth::BigO;
        l.paws = Paws::Cheeks;
        l.gloom = true;
        l.tint = ShockBlue;
        l.tintAmount = 0.3;
        p = {{Prop::Lightning, -122, -100, 0.9}, {Prop::Lightning, 122, -100, 0.9}};
        break;
    case 17: // anxiety
        l = cool(LilacFur);
        l.brows = Brow::Worried;
        l.mouth = Mouth::Wobbly;
        l.paws = Paws::Mouth;
        p = {{Prop::Knot, 108, -118, 1}, {Prop::Sweat, -96, -96, 0.9}, {Prop::Sweat, -122, -60, 0.6}};
        break;
    case 18: // low mood, melancholy
        l = cool(BlueGrey);
        l.ears = Ears::Droopy;
        eyes(l, Eye::HalfLid);
        l.gazeY = 1;
        l.gloom = true;
        p = {{Prop::RainCloud, 30, -142, 0.85}};
        break;
    case 19: // loneliness
        l = cool(Dusk);
        // Slightly small, to look alone; comforted brings it back to full size, as 0.86 + 0.14 =
        // 1.
        l.scale = 0.86;
        eyes(l, Eye::HalfLid);
        l.gazeX = -0.8;
        l.gazeY = -0.6;
        l.tail = Tail::Wrap;
        l.paws = Paws::Tucked;
        p = {{Prop::Moon, -104, -114, 1}};
        break;
    case 20: // oppressed, watched
        l = cool(GreyFur);
        l.ears = Ears::Flat;
        l.height = 0.88;
        eyes(l, Eye::Wide);
        l.gazeX = 0.8;
        l.gazeY = -0.8;
        l.mouth = Mouth::Wobbly;
        p = {{Prop::WatchEye, 102, -124, 0.85}, {Prop::Sweat, -96, -86, 0.9}};
        break;
    case 21: // discontent, lack
        l = cool(Smoky, Marks::Socks);
        l.gazeY = 1;
        l.faceY = 6;
        l.brows = Brow::Worried;
        l.mouth = Mouth::Pout;
        l.paws = Paws::Tucked;
        // Front and below the body's middle, so the bowl stands before the cat, near its lower
        // edge.
        p = {{Prop::EmptyBowl, 0, 90, 1.05}};
        break;
    case 22: // schadenfreude
        l = cool(Charcoal);
        l.height = 1;
        eyes(l, Eye::Squint);
        l.brows = Brow::Angry;
        l.mouth = Mouth::Grin;
        l.paws = Paws::Chin;
        l.tail = Tail::Curl;
        p = {{Prop::Horns, 0, -98, 0.9}};
        break;
    case 23: // depression, vexation
        l = cool(Slate);
        l.width = 1.12;
        l.height = 0.8;
        l.ears = Ears::Flat;
        eyes(l, Eye::Line);
        l.paws = Paws::Spread;
        l.gloom = true;
        p = {{Prop::Block, 0, -104, 0.95}};
        break;
    case 24: // irritation
        l = cool(GreyFur, Marks::Tabby);
        eyes(l, Eye::Squint);
        l.brows = Brow::Angry;
        l.mouth = Mouth::Wobbly;
        l.tail = Tail::Puffed;
        l.paws = Paws::Cheeks;
        p = {{Prop::Knot, -106, -118, 0.9}, {Prop::Knot, 108, -110, 0.7}, {Prop::AngerMark, 60, -120, 0.5}};
        break;
    case 25: // sadness, hurt
        l = cool(BlueGrey, Marks::Socks);
        l.ears = Ears::Droopy;
        eyes(l, Eye::Teary);
        l.brows = Brow::Worried;
        l.mouth = Mouth::Wobbly;
        l.paws = Paws::Hold;
        // Both are Held and painted in list order, so the heart covers the tears where they
        // overlap, and the paws cover the heart.
        p = {{Prop::Tears, 0, -16, 1, Layer::Held}, {Prop::BrokenHeart, 0, 34, 0.8, Layer::Held}};
        break;
    case 26: // pity, waste
        l = cool(LilacFur);
        eyes(l, Eye::Teary);
        l.gazeY = 1;
        l.gazeX = 0.6;
        l.faceY = 6;
        l.faceX = 6;
        p = {{Prop::DroppedIceCream, 84, 96, 0.9}};
        break;
    case 27: // helplessness
        l = cool(Ash);
        l.width = 1.2;
        l.height = 0.78;
        l.ears = Ears::Flat;
        eyes(l, Eye::Hollow);
        l.mouth = Mouth::Flat;
        l.paws = Paws::Wave;
        p = {{Prop::WhiteFlag, 114, -26, 0.8}};
        break;
    case 28: // shame, guilt
        l = cool(GreyFur);
        // Paws are drawn after the face, so they cover it; the eyes are left at their default.
        l.paws = Paws::Face;
        l.blush = 1;
        l.mouth = Mouth::Wobbly;
        p = {{Prop::Steam, -116, -108, 0.75}, {Prop::Sweat, 104, -84, 0.9}};
        break;
    case 29: // awkwardness
        l = cool(Ash, Marks::Tabby);
        l.height = 0.98;
        eyes(l, Eye::Dot);
        l.mouth = Mouth::Smile;
        l.ears = Ears::Tilted;
        p = {{Prop::BigSweat, 96, -92, 1.2}, {Prop::Dots, -110, -118, 0.7}};
        break;
    case 30: // confusion, indecision
        l = cool(LilacFur, Marks::Spots);
        eyes(l, Eye::Spiral);
        l.mouth = Mouth::Wobbly;
        l.tilt = 7;
        p = {{Prop::Question, 110, -116, 1}, {Prop::Question, -116, -108, 0.65}, {Prop::Yarn, 118, 64, 0.6}};
        break;
    case 31: // disappointment, despair
        l = cool(BlueGrey);
        l.ears = Ears::Droopy;
        eyes(l, Eye::Hollow);
        l.faceY = 10;
        l.gloom = true;
        l.paws = Paws::Wave;
        p = {{Prop::PoppedBalloon, 104, -112, 1.1}};
        break;
    case 32: // insecurity
        l = cool(GreyFur, Marks::Socks);
        l.gazeX = -1;
        l.brows = Brow::Worried;
        l.paws = Paws::Tucked;
        // As a Front prop the blanket lies over the whole cat, paws included. comforted pulls it
        // lower.
        p = {{Prop::Blanket, 0, 4, 1}, {Prop::Sweat, 96, -90, 0.9}};
        break;
    case 33: // stress
        l = cool(Slate, Marks::Tabby);
        l.height = 0.88;
        eyes(l, Eye::Squeeze);
        l.mouth = Mouth::Wobbly;
        p = {{Prop::Books, 0, -124, 0.8}, {Prop::Sweat, -104, -70, 0.9}, {Prop::Sweat, 110, -60, 0.8}};
        break;
    case 34: // fatigue
        l = cool(Smoky);
        l.height = 0.9;
        l.width = 1.06;
        l.ears = Ears::Droopy;
        eyes(l, Eye::Sleepy);
        l.mouth = Mouth::SmallO;
        p = {{Prop::Zzz, 92, -110, 1}};
        break;
    // Group 35 lands here: a plain grey cat with cool()'s frown and only worried brows and a sigh
    // added.
    default: // any other word
        l = cool(GreyFur);
        l.brows = Brow::Worried;
        p = {{Prop::Sigh, -112, -40, 1}};
        break;
    }
    return c;
}

// The same cat, comforted: everything that makes it itself stays; its face softens, it sits up a little,
// the marks of its bad feeling are gone and it gets a heart and something to make it feel better.
EmotionCat comforted(EmotionCat cat, int group) {
    // cat was taken by value, so these changes leave the caller's recipe as it was.
    CatLook& l = cat.look;
    // Even groups get closed eyes and a smile, odd ones soft eyes and the cat mouth, so that the
    // comforted cats don't all share one face.
    Eye eye = group % 2 == 0 ? Eye::Closed : Eye::Soft;
    l.leftEye = l.rightEye = eye;
    l.brows = Brow::None;
    l.mouth = group % 2 == 0 ? Mouth::Smile : Mouth::Cat;
    l.blush = 0.75;
    l.puffedCheeks = false;
    l.tintAmount = 0;
    l.gloom = false;
    l.tremble = false;
    l.gazeX = l.gazeY = 0;
    // Keeps a hint of the old pose instead of centring the face: a faceX of −14 becomes −4.2, and
    // below a tilt of 6 becomes 3.
    l.faceX *= 0.3;
    l.faceY *= 0.3;
    l.tilt *= 0.5;
    // Small cats grow, but never past full size: 0.72 becomes 0.86, and 1 stays 1.
    l.scale = std::min(1.0, l.scale + 0.14);
    // Moves the shape part of the way back to 1, so the cat remains recognisable. For group 27,
    // width 1.2 becomes 1.12 and height 0.78 becomes 0.89.
    l.width += (1 - l.width) * 0.4;
    l.height += (1 - l.height) * 0.5;
    // Raises the ears by a single step: Flat only gets as far as Back. Droopy ears are left alone,
    // as part of what makes the cat itself.
    switch (l.ears) {
    case Ears::Flat:
        l.ears = Ears::Back;
        break;
    case Ears::Back:
    case Ears::Tilted:
    case Ears::Perked:
        l.ears = Ears::Up;
        break;
    default:
        break;
    }
    // Curl, Wrap and Hidden tails stay as they are.
    if (l.tail == Tail::Puffed || l.tail == Tail::Down)
        l.tail = Tail::Curl;
    // Only poses that act out the bad feeling change. Hold must stay, because a kept prop may
    // still lie between the paws.
    if (l.paws == Paws::Face || l.paws == Paws::Forehead || l.paws == Paws::Cheeks || l.paws == Paws::Mouth ||
        l.paws == Paws::Cross)
        l.paws = Paws::Chest;

    std::vector<Placed> props;
    bool holds = false;
    // Each prop is copied, so the swaps below alter only the new list.
    for (Placed placed : cat.props) {
        // Skipping comes before the test for holds, so a dropped mark never counts as something
        // held, even if its layer was Held.
        if (isFeelingMark(placed.prop))
            continue;
        // A swap changes only the kind of prop. The broken heart of group 25 becomes a whole one
        // at the same place and size, and is still Held.
        switch (placed.prop) {
        case Prop::RainCloud:
            placed.prop = Prop::SunPeek;
            break;
        case Prop::EmptyBowl:
            placed.prop = Prop::FullBowl;
            break;
        case Prop::PoppedBalloon:
            placed.prop = Prop::Balloon;
            break;
        case Prop::BrokenHeart:
            placed.prop = Prop::BigHeart;
            break;
        case Prop::Blanket:
            placed.y += 36;
            break;
        default:
            break;
        }
        // Once true, this stays true for the rest of the loop. Box and Blanket are Front props,
        // but they too cover the body, so they count as well.
        holds =
            holds || placed.layer == Layer::Held || placed.prop == Prop::Box || placed.prop == Prop::Blanket;
        props.push_back(placed);
    }
    // Picks the comfort by group: 0 plaster, 1 quilt, 2 scarf. A quilt would collide with
    // something already over the body, so it gives way to the plaster. Group 4 gives 1 and holds
    // nothing, so it gets the quilt; group 25 also gives 1 but holds its heart, so it gets the
    // plaster.
    int comfort = group % 3;
    if (holds && comfort == 1)
        comfort = 0;
    double headX = -50 + l.faceX, headY = -70 * l.scale + (1 - l.scale) * 80;
    switch (comfort) {
    case 0:
        props.push_back({Prop::Bandage, headX, headY, 0.9, Layer::Held});
        break;
    case 1:
        // This branch is reached only when no Held prop was kept, so the quilt is alone in its
        // layer: over the body, under the paws and under all Front props.
        props.insert(props.begin(), {Prop::Quilt, 0, 4, 1, Layer::Held});
        break;
    default:
        // A lower body carries its neck lower, so the scarf moves down with it. This uses the
        // height already adjusted above: group 23 goes from 0.8 to 0.9, which gives y = 8 + 0.1 ×
        // 60 = 14.
        props.push_back({Prop::Scarf, 0, 8 + (1 - l.height) * 60, 1, Layer::Held});
        break;
    }
    // Every comforted cat gets these two hearts at the same spot, up and to the left, painted
    // after any other Front props.
    props.push_back({Prop::SmallHeart, -118, -112, 1.1});
    props.push_back({Prop::SmallHeart, -88, -140, 0.65});
    cat.props = std::move(props);
    return cat;
}

// Paints any recipe, positive, negative or comforted. It moves and scales the user space of cr and
// does not restore it, so it expects to start from the picture's untouched coordinates.
void paintEmotionCat(ArtContext& art, const EmotionCat& cat) {
    cairo_t* cr = art.cr;
    // Moving before scaling keeps 238 in picture units. After both steps the ear tips at y = −135
    // lie at 238 − 135 × 1.42, about 46 from the top, which leaves room for props above the head.
    cairo_translate(cr, art.width / 2, 238);
    cairo_scale(cr, 1.42, 1.42);
    // The list is walked once per layer, so its order matters only among props of the same layer.
    for (const Placed& p : cat.props) {
        if (p.layer == Layer::Behind)
            drawProp(art, p.prop, p.x, p.y, p.s, cat.look);
    }
    // drawCat calls this between the face and the paws, with the cat's tilt and scale in effect,
    // which is what lets held props move with it.
    drawCat(cr, cat.look, [&] {
        for (const Placed& p : cat.props) {
            if (p.layer == Layer::Held)
                drawProp(art, p.prop, p.x, p.y, p.s, cat.look);
        }
    });
    for (const Placed& p : cat.props) {
        if (p.layer == Layer::Front)
            drawProp(art, p.prop, p.x, p.y, p.s, cat.look);
    }
}

} // namespace

void paintPoEmotionCat(ArtContext& art, int group) {
    // With asserts compiled out, a number out of range paints the fallback cat of positiveCat.
    assert(group >= 0 && group < 29 && "paintPoEmotionCat: a positive group is 0..28");
    paintEmotionCat(art, positiveCat(group));
}

void paintNeEmotionCat(ArtContext& art, int group, bool relieved) {
    assert(group >= 0 && group < 36 && "paintNeEmotionCat: a negative group is 0..35");
    EmotionCat cat = negativeCat(group);
    // group is passed again because it also selects the comforted face and gift. Either way the
    // recipe is a temporary that lives until painting has finished.
    paintEmotionCat(art, relieved ? comforted(cat, group) : cat);
}

} // namespace purrnal::art
