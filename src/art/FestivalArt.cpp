/*
 * Paints one festival picture onto a cairo context: the picture number is split into a festival
 * index and a mood, and the index alone decides motifs, hat, coat, markings and ribbon text.
 * designOf holds the hand-made table, while furOf and marksOf work out the coat by arithmetic,
 * with a few festivals picked by hand. paintFestivalCat then fills in a CatLook and paints back to
 * front: sky motifs, the cat with what it holds and wears, motifs in front, mood props, and last
 * the ribbon. Nothing is kept between calls and nothing is random, so a number gives the same
 * choices each time. All the tables are keyed by the same index, so renumbering a festival means
 * changing them together.
 */
#include "art/CatArt.h"
#include "art/CatCoats.h"
#include "art/CatPainter.h"
#include "art/FestivalMotifs.h"
#include "art/Props.h"
#include "calendar/FestivalTable.h"
#include "platform/art/ArtKit.h"

#include <algorithm>
#include <cassert>
#include <vector>

// The festival cats: festival k has a happy cat (picture 2k) and the same cat in a low mood (2k + 1). Both
// carry the festival's motifs and its name on a ribbon, so a user sees at once which day the cat is from.
namespace purrnal::art {

namespace {

// A slot settles a motif's place, its layer and its scale factor. Sky and Top motifs lie behind
// the cat, Held ones are drawn through drawCat's callback, and Side and Under ones go in front. A
// new slot needs a case in placeOf and a test in one of the loops of paintFestivalCat; a slot that
// no loop tests for is silently left out of the picture.
enum class Slot { SkyLeft, SkyRight, Top, Held, SideLeft, SideRight, Under };

struct Spot {
    Motif motif;
    Slot slot;
    // Relative size, multiplied by the slot's own constant before drawing, so equal numbers in
    // different slots give different sizes.
    double scale = 1;
};

// What the ribbon says about the kind of day, by colour.
enum class Kind { Lunar, Spring, Summer, Autumn, Winter, Family, Birthday, Day, Memorial };

// Filled by position in designOf (spots, hat, kind), so reordering these members would break the
// whole table.
struct Design {
    // Within one layer the spots are drawn in list order, so a later one covers an earlier one
    // where they overlap.
    std::vector<Spot> spots;
    // Kept apart from the spots because its height follows the cat's frame, which changes with the
    // mood, and not a fixed slot.
    Hat hat = Hat::None;
    // Picks the ribbon's colours, and Memorial also changes the cat's face and drops the sparkles.
    Kind kind = Kind::Day;
};

using M = Motif;
using S = Slot;

// The shared birthday layout: only the motif at the upper right tells one birthday from another.
// The cake sits in the Held slot, so birthday cats get holding paws in both moods.
Design birthday(Motif hint) {
    return {{{M::Cake, S::Held, 0.7}, {M::Balloons, S::SkyLeft, 1}, {hint, S::SkyRight, 0.9}},
            Hat::Party,
            Kind::Birthday};
}

// The Memorial kind set here is what makes paintFestivalCat choose the solemn face, so a day of
// remembrance should be built through this helper. Without an argument the second motif is a
// candle.
Design memorial(Motif extra = Motif::Candle) {
    return {{{M::WhiteChrysanthemum, S::Held, 0.9}, {extra, S::SkyRight, 0.9}}, Hat::None, Kind::Memorial};
}

// The case number is the festival's index in the calendar, the same one that festivalRibbon gets,
// so the order here must match that table or a cat would carry another day's name. Cases without a
// Held spot leave the paws to be chosen from the index.
Design designOf(int k) {
    switch (k) {
    case 0:
        return {{{M::Bouquet, S::Held, 0.9}, {M::Heart, S::SkyRight, 0.7}}, Hat::None, Kind::Family};
    case 1:
        return {{{M::Tie, S::Held, 0.9}, {M::Medal, S::SkyRight, 0.8}}, Hat::None, Kind::Family};
    case 2:
        return {{{M::Pie, S::Held, 0.8}, {M::MapleLeaf, S::SkyRight, 0.8}}, Hat::None, Kind::Family};
    case 3:
        return {{{M::Sun, S::SkyLeft, 0.8}, {M::FullMoon, S::SkyRight, 0.75}, {M::Leaf, S::Held, 0.7}},
                Hat::None,
                Kind::Spring};
    case 4:
        return {{{M::Dewdrop, S::SkyRight, 1}, {M::Chrysanthemum, S::Held, 0.8}}, Hat::None, Kind::Autumn};
    case 5:
        return {{{M::Snowflake, S::SkyLeft, 0.6}, {M::MapleLeaf, S::SkyRight, 0.9}}, Hat::None, Kind::Autumn};
    case 6:
        // 立冬: the last maple leaf and a bowl of the first winter meal
        return {
            {{M::RiceBowl, S::SideRight, 0.8}, {M::MapleLeaf, S::SkyRight, 0.7}}, Hat::Beanie, Kind::Winter};
    case 7:
        // 小雪: the first few small flakes, rice cakes from the steamer
        return {
            {{M::Steamer, S::Held, 0.9}, {M::Snowflake, S::SkyRight, 0.5}, {M::Snowflake, S::SkyLeft, 0.35}},
            Hat::Beanie,
            Kind::Winter};
    // One of the two designs that use the Top slot. All three flakes are painted before the cat,
    // so the cat hides whatever part of them it overlaps.
    case 8:
        // 大雪: heavy snow all round
        return {
            {{M::Snowflake, S::SkyLeft, 1.1}, {M::Snowflake, S::SkyRight, 0.9}, {M::Snowflake, S::Top, 0.7}},
            Hat::Beanie,
            Kind::Winter};
    case 9:
        // 冬至: dumplings
        return {{{M::Dumplings, S::SideRight, 0.8}, {M::Snowflake, S::SkyRight, 0.55}},
                Hat::Beanie,
                Kind::Winter};
    case 10:
        // 小寒: wrapped up in a winter coat
        return {
            {{M::WinterCoat, S::SideLeft, 0.9}, {M::Snowflake, S::SkyRight, 0.6}}, Hat::Beanie, Kind::Winter};
    case 11:
        // 大寒: a warming bowl of porridge
        return {
            {{M::Porridge, S::SideRight, 0.8}, {M::Snowflake, S::SkyLeft, 0.7}}, Hat::Beanie, Kind::Winter};
    case 12:
        return {{{M::Sprout, S::SideRight, 0.9}, {M::Sun, S::SkyLeft, 0.7}}, Hat::FlowerCrown, Kind::Spring};
    case 13:
        return {{{M::Rain, S::SkyRight, 0.9}, {M::Sprout, S::SideLeft, 0.8}}, Hat::None, Kind::Spring};
    // Nothing is held here, so the paws come from the index: 14 % 3 is 2, which leaves them down
    // in both moods.
    case 14:
        return {{{M::Thunder, S::SkyRight, 0.9}}, Hat::None, Kind::Spring};
    case 15:
        return {{{M::Qingtuan, S::Held, 0.8}, {M::Leaf, S::SkyRight, 0.8}}, Hat::None, Kind::Spring};
    case 16:
        return {{{M::Kite, S::SkyRight, 1}, {M::Rain, S::SkyLeft, 0.6}}, Hat::None, Kind::Spring};
    case 17:
        return {{{M::Rain, S::SkyLeft, 0.8}, {M::WheatEar, S::SideRight, 0.8}}, Hat::None, Kind::Spring};
    case 18:
        // 立夏: weighing in for summer
        return {{{M::Scale, S::SideRight, 0.85}, {M::Sun, S::SkyLeft, 0.6}}, Hat::StrawHat, Kind::Summer};
    case 19:
        // 小满: the grain filling out
        return {{{M::WheatEar, S::SideRight, 0.9}, {M::Sun, S::SkyLeft, 0.7}}, Hat::StrawHat, Kind::Summer};
    case 20:
        // 芒种: sowing in the rain
        return {{{M::Sprout, S::SideLeft, 0.9}, {M::Rain, S::SkyRight, 0.7}}, Hat::StrawHat, Kind::Summer};
    case 21:
        // 夏至: the longest day, and a bowl of noodles
        return {{{M::Sun, S::SkyRight, 1.1}, {M::Chopsticks, S::Held, 0.95}}, Hat::None, Kind::Summer};
    case 22:
        // 小暑: lotus in the heat
        return {{{M::Lotus, S::SideRight, 0.9}, {M::Sun, S::SkyLeft, 0.7}}, Hat::StrawHat, Kind::Summer};
    case 23:
        // 大暑: watermelon
        return {{{M::Watermelon, S::Held, 1}, {M::Sun, S::SkyRight, 0.8}}, Hat::StrawHat, Kind::Summer};
    case 24:
        return {{{M::MapleLeaf, S::SkyRight, 0.9}, {M::WheatEar, S::SideLeft, 0.8}}, Hat::None, Kind::Autumn};
    case 25:
        return {{{M::MapleLeaf, S::SkyLeft, 0.8}, {M::Sun, S::SkyRight, 0.6}}, Hat::None, Kind::Autumn};
    case 26:
        return {{{M::Dewdrop, S::SkyRight, 1}, {M::MapleLeaf, S::SkyLeft, 0.6}}, Hat::None, Kind::Autumn};
    case 27:
        return {{{M::Fireworks, S::SkyRight, 1}, {M::Fireworks, S::SkyLeft, 0.7}}, Hat::Party, Kind::Day};
    case 28:
        return birthday(M::Book);
    case 29:
        return birthday(M::DreamStar);
    case 30:
        return {{{M::Badge, S::Held, 0.8}}, Hat::PoliceCap, Kind::Day};
    case 31:
        return {{{M::Heart, S::Held, 0.9}, {M::Heart, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 32:
        return birthday(M::Notes);
    // With no Held spot and 33 % 3 equal to 0, the happy cat (picture 66) waves, while the low one
    // (picture 67) has its paws down.
    case 33:
        return {{{M::Lotus, S::SideRight, 0.8}, {M::WaterDrop, S::SkyRight, 0.8}}, Hat::None, Kind::Day};
    case 34:
        return birthday(M::Microphone);
    case 35:
        return {{{M::AwarenessRibbon, S::Held, 0.8}, {M::Heart, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 36:
        return {{{M::Weather, S::SkyRight, 1}}, Hat::None, Kind::Day};
    case 37:
        return birthday(M::Turtle);
    case 38:
        return birthday(M::Film);
    case 39:
        return {{{M::Heart, S::Held, 0.9}, {M::Bouquet, S::SideRight, 0.8}}, Hat::Bow, Kind::Day};
    case 40:
        return {{{M::PawPrint, S::SkyRight, 0.9}, {M::Leaf, S::SideLeft, 0.7}}, Hat::None, Kind::Day};
    case 41:
        return {{{M::Scale, S::SideRight, 0.9}}, Hat::None, Kind::Day};
    case 42:
        return birthday(M::Apple);
    case 43:
        return {{{M::Seal, S::SideRight, 0.9}, {M::Snowflake, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 44:
        return {{{M::PawPrint, S::SkyRight, 0.8}, {M::Tree, S::SideLeft, 0.8}}, Hat::None, Kind::Day};
    case 45:
        return {{{M::Heart, S::Held, 0.8}, {M::Handshake, S::SkyRight, 0.9}}, Hat::Headband, Kind::Day};
    case 46:
        return {{{M::Bouquet, S::Held, 0.85}}, Hat::FlowerCrown, Kind::Day};
    case 47:
        return {{{M::Heart, S::Held, 0.7}, {M::WaterDrop, S::SkyRight, 0.7}}, Hat::None, Kind::Day};
    case 48:
        return {{{M::Tree, S::SideRight, 1.1}, {M::Sprout, S::Held, 0.6}}, Hat::StrawHat, Kind::Day};
    case 49:
        return birthday(M::Rocket);
    case 50:
        return {{{M::ShoppingBag, S::Held, 0.8}}, Hat::None, Kind::Day};
    case 51:
        return {{{M::Handshake, S::Held, 0.8}, {M::Heart, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 52:
        return {{{M::Gourd, S::Held, 0.8}, {M::Leaf, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 53:
        return {{{M::Heart, S::Held, 0.7}, {M::RedCross, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 54:
        return {{{M::Smiley, S::SkyRight, 0.9}, {M::Heart, S::SkyLeft, 0.5}}, Hat::None, Kind::Day};
    case 55:
        return {{{M::Book, S::Held, 0.7}, {M::FullMoon, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 56:
        return {{{M::WaterDrop, S::Held, 0.8}, {M::Wave, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 57:
        return birthday(M::BrokenChain);
    case 58:
        return {{{M::Masks, S::SkyRight, 1}}, Hat::None, Kind::Day};
    case 59:
        return birthday(M::Chrysanthemum);
    case 60:
        return {{{M::Floppy, S::Held, 0.8}}, Hat::None, Kind::Day};
    case 61:
        return {{{M::Fish, S::SkyRight, 0.8}}, Hat::Jester, Kind::Day};
    // The same motif twice, in two slots. The held pillow comes out at 0.8 * 0.95 = 0.76, while
    // the one in the sky is raised from 0.6 to 0.7 and then drawn at 0.7 * 1.3 = 0.91, so the
    // smaller table number gives the larger pillow.
    case 62:
        return {{{M::Pillow, S::Held, 0.8}, {M::Pillow, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 63:
        return {{{M::PawPrint, S::SkyRight, 0.9}, {M::Heart, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 64:
        return {{{M::RiceBowl, S::Held, 0.7}}, Hat::None, Kind::Day};
    case 65:
        return {{{M::Heart, S::SkyRight, 0.7}, {M::Chopsticks, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 66:
        return {{{M::Handshake, S::Held, 0.8}, {M::Medal, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 67:
        return {{{M::Globe, S::Held, 0.8}, {M::Tree, S::SideRight, 0.8}}, Hat::None, Kind::Day};
    case 68:
        return {{{M::Book, S::Held, 0.8}, {M::Book, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 69:
        return {{{M::Notes, S::SkyRight, 1}, {M::Sneaker, S::SideLeft, 0.6}}, Hat::None, Kind::Day};
    case 70:
        return {{{M::Teddy, S::Held, 0.8}, {M::Heart, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 71:
        return {{{M::Wrench, S::SkyRight, 0.9}, {M::Medal, S::Held, 0.6}}, Hat::Headband, Kind::Day};
    case 72:
        return {{{M::Fish, S::Held, 0.8}, {M::Wave, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 73:
        return {{{M::RedFlag, S::SideRight, 0.9}, {M::Book, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 74:
        return birthday(M::Pencil);
    case 75:
        return birthday(M::Pillow);
    case 76:
        return {{{M::Smiley, S::Held, 0.8}, {M::Smiley, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 77:
        return memorial();
    case 78:
        return {{{M::Museum, S::SkyRight, 0.9}}, Hat::None, Kind::Day};
    case 79:
        return {{{M::Bee, S::SkyRight, 0.9}, {M::Bouquet, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 80:
        return {{{M::Leaf, S::SkyLeft, 0.7}, {M::Bee, S::SkyRight, 0.6}, {M::Turtle, S::SideRight, 0.6}},
                Hat::None,
                Kind::Day};
    case 81:
        return {{{M::Turtle, S::SideRight, 0.9}, {M::Wave, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 82:
        return birthday(M::Syringe);
    case 83:
        return {{{M::NoSmoking, S::SkyRight, 0.9}}, Hat::None, Kind::Day};
    case 84:
        return {{{M::Balloons, S::SkyRight, 1}, {M::Candy, S::Held, 0.6}}, Hat::Party, Kind::Day};
    case 85:
        return {{{M::Glasses, S::SkyRight, 0.9}}, Hat::None, Kind::Day};
    case 86:
        return {{{M::Pencil, S::Held, 0.8}}, Hat::Headband, Kind::Day};
    case 87:
        return {{{M::Wave, S::SideRight, 0.9}, {M::Fish, S::SkyRight, 0.7}}, Hat::None, Kind::Day};
    case 88:
        return birthday(M::Wave);
    case 89:
        return {{{M::BloodDrop, S::Held, 0.8}, {M::Heart, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 90:
        return {{{M::YogaMat, S::SideRight, 0.9}}, Hat::Headband, Kind::Day};
    case 91:
        return {{{M::Medal, S::Held, 0.8}, {M::Football, S::SkyRight, 0.5}}, Hat::Headband, Kind::Day};
    case 92:
        return birthday(M::Museum);
    case 93:
        return {{{M::Bauhinia, S::Held, 0.8}, {M::RedFlag, S::SkyRight, 0.7}}, Hat::None, Kind::Day};
    case 94:
        return {{{M::Heart, S::Held, 0.8}, {M::Heart, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 95:
        return {{{M::Globe, S::Held, 0.8}}, Hat::None, Kind::Day};
    case 96:
        return {{{M::Smiley, S::Held, 0.8}, {M::Smiley, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 97:
        return {{{M::Rocket, S::SkyRight, 1}, {M::FullMoon, S::SkyLeft, 0.6}}, Hat::None, Kind::Day};
    case 98:
        return birthday(M::Fish);
    case 99:
        return {{{M::Steamer, S::Held, 0.9}}, Hat::None, Kind::Day};
    // The hat is only part of this costume: furOf and marksOf test for the same 100 to give the
    // ginger coat and the tabby stripes.
    case 100:
        return {{{M::PawPrint, S::SkyRight, 0.8}}, Hat::Tiger, Kind::Day};
    case 101:
        return {{{M::RedFlag, S::SideRight, 0.9}, {M::Medal, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 102:
        return {{{M::Film, S::Held, 0.75}}, Hat::None, Kind::Day};
    case 103:
        return {{{M::Dumbbell, S::Held, 0.7}, {M::Sneaker, S::SideRight, 0.6}}, Hat::Headband, Kind::Day};
    case 104:
        return {{{M::Elephant, S::SideRight, 0.9}}, Hat::None, Kind::Day};
    case 105:
        return {{{M::Pencil, S::SideLeft, 0.8}, {M::Handshake, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 106:
        return memorial(M::Dove);
    case 107:
        return {{{M::RedCross, S::Held, 0.7}, {M::Heart, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 108:
        return memorial(M::BrokenChain);
    case 109:
        return birthday(M::Scale);
    case 110:
        return {{{M::Suitcase, S::SideRight, 0.7}, {M::Book, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 111:
        return memorial(M::Dove);
    case 112:
        return birthday(M::Leaf);
    case 113:
        return {{{M::Apple, S::Held, 0.7}, {M::Book, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 114:
        return {{{M::Tooth, S::SkyRight, 0.9}}, Hat::None, Kind::Day};
    case 115:
        return {{{M::Dove, S::SkyRight, 0.9}}, Hat::None, Kind::Day};
    // The bamboo goes with the panda coat and markings, which furOf and marksOf choose by testing
    // for 116.
    case 116:
        return {{{M::Bamboo, S::SideRight, 0.9}, {M::PawPrint, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 117:
        return birthday(M::Seal);
    case 118:
        return {{{M::Suitcase, S::SideRight, 0.8}, {M::Globe, S::SkyRight, 0.6}}, Hat::StrawHat, Kind::Day};
    case 119:
        return birthday(M::Bouquet);
    case 120:
        return {{{M::Sneaker, S::SideRight, 0.8}, {M::Sun, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 121:
        return memorial(M::RedFlag);
    case 122:
        return {{{M::RedFlag, S::SideRight, 0.9},
                 {M::Fireworks, S::SkyRight, 0.7},
                 {M::Lantern, S::SkyLeft, 0.6}},
                Hat::None,
                Kind::Day};
    case 123:
        return {{{M::PawPrint, S::SkyRight, 0.8}, {M::Heart, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 124:
        return {{{M::Envelope, S::Held, 0.8}, {M::Stamp, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 125:
        return {{{M::Cane, S::SideRight, 0.9}, {M::Heart, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 126:
        return {{{M::RiceBowl, S::Held, 0.75}, {M::WheatEar, S::SideRight, 0.7}}, Hat::None, Kind::Day};
    case 127:
        return {{{M::Snowflake, S::SkyRight, 0.7}, {M::PawPrint, S::SkyLeft, 0.5}}, Hat::None, Kind::Day};
    case 128:
        return {{{M::Laptop, S::Held, 0.8}}, Hat::None, Kind::Day};
    case 129:
        return {{{M::Syringe, S::SkyRight, 0.8}, {M::Heart, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 130:
        return {{{M::Film, S::SkyRight, 0.8}, {M::Smiley, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 131:
        return birthday(M::Dove);
    case 132:
        return {{{M::Pumpkin, S::Held, 0.8}, {M::FullMoon, S::SkyRight, 0.6}}, Hat::Witch, Kind::Day};
    case 133:
        return birthday(M::Laptop);
    case 134:
        return birthday(M::Medal);
    case 135:
        return {{{M::Microphone, S::Held, 0.8}}, Hat::None, Kind::Day};
    case 136:
        return {{{M::Extinguisher, S::SideRight, 0.9}}, Hat::Helmet, Kind::Day};
    case 137:
        return birthday(M::Masks);
    case 138:
        return {{{M::Chopsticks, S::SideRight, 0.8}, {M::Heart, S::SkyRight, 0.5}}, Hat::None, Kind::Day};
    case 139:
        return birthday(M::Lotus);
    case 140:
        return {{{M::Dove, S::SkyRight, 0.8}, {M::Handshake, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 141:
        return {{{M::Book, S::Held, 0.7}}, Hat::GradCap, Kind::Day};
    case 142:
        return birthday(M::Globe);
    case 143:
        return {{{M::Cake, S::Held, 0.8}, {M::Candy, S::SkyRight, 0.6}}, Hat::ChefHat, Kind::Day};
    case 144:
        return birthday(M::Dragon);
    case 145:
        return {{{M::DreamStar, S::SkyRight, 1}}, Hat::None, Kind::Day};
    case 146:
        return birthday(M::Candle);
    case 147:
        return memorial(M::BrokenChain);
    case 148:
        return {{{M::Heart, S::Held, 0.8}, {M::Handshake, S::SkyRight, 0.6}}, Hat::None, Kind::Day};
    case 149:
        return {{{M::Scale, S::SideRight, 0.9}, {M::Book, S::Held, 0.6}}, Hat::None, Kind::Day};
    case 150:
        return {{{M::Dumplings, S::Held, 0.7}, {M::Steamer, S::SkyRight, 0.6}}, Hat::ChefHat, Kind::Day};
    case 151:
        return {{{M::Football, S::Held, 0.7}}, Hat::Headband, Kind::Day};
    case 152:
        return memorial();
    case 153:
        return {{{M::Lotus, S::Held, 0.75}, {M::RedFlag, S::SkyRight, 0.7}}, Hat::None, Kind::Day};
    case 154:
        return {{{M::Basketball, S::Held, 0.7}}, Hat::Headband, Kind::Day};
    case 155:
        return {{{M::Apple, S::Held, 0.75}, {M::Snowflake, S::SkyRight, 0.6}}, Hat::Santa, Kind::Day};
    case 156:
        return {
            {{M::ChristmasTree, S::SideRight, 0.9}, {M::Snowflake, S::SkyLeft, 0.5}}, Hat::Santa, Kind::Day};
    case 157:
        return {{{M::GoldIngot, S::Held, 0.7}, {M::Firecrackers, S::SkyRight, 0.8}}, Hat::None, Kind::Lunar};
    case 158:
        return {{{M::Lantern, S::SkyLeft, 0.9}, {M::Lantern, S::SkyRight, 0.9}, {M::Fu, S::Held, 0.7}},
                Hat::None,
                Kind::Lunar};
    case 159:
        return {
            {{M::Lantern, S::SkyRight, 0.9}, {M::Tangyuan, S::Held, 0.75}, {M::FullMoon, S::SkyLeft, 0.5}},
            Hat::None,
            Kind::Lunar};
    case 160:
        return {{{M::Dragon, S::SkyRight, 0.9}}, Hat::None, Kind::Lunar};
    case 161:
        return {{{M::Bouquet, S::Held, 0.7}, {M::Kite, S::SkyRight, 0.7}}, Hat::FlowerCrown, Kind::Lunar};
    case 162:
        return {{{M::Bouquet, S::Held, 0.8}, {M::Chrysanthemum, S::SkyRight, 0.5}},
                Hat::FlowerCrown,
                Kind::Lunar};
    // The only design with an Under spot. The boat is painted after the cat, so it covers the
    // cat's lower part and the cat appears to sit in it.
    case 163:
        return {{{M::Zongzi, S::SkyLeft, 0.8}, {M::DragonBoat, S::Under, 0.95}}, Hat::Headband, Kind::Lunar};
    case 164:
        return {{{M::MagpieBridge, S::Top, 1.05}, {M::Heart, S::Held, 0.6}}, Hat::None, Kind::Lunar};
    case 165:
        return {{{M::LotusLantern, S::Held, 0.75}, {M::FullMoon, S::SkyRight, 0.5}}, Hat::None, Kind::Lunar};
    case 166:
        return {{{M::GoldIngot, S::Held, 0.75}, {M::GoldIngot, S::SkyRight, 0.5}}, Hat::None, Kind::Lunar};
    case 167:
        return {{{M::Mooncake, S::Held, 0.8}, {M::FullMoon, S::SkyRight, 0.95}}, Hat::None, Kind::Lunar};
    case 168:
        return {{{M::WinterCoat, S::SideRight, 0.8}, {M::Candle, S::SkyRight, 0.5}}, Hat::None, Kind::Lunar};
    case 169:
        return {{{M::LotusLantern, S::SkyRight, 0.8}, {M::Tangyuan, S::Held, 0.6}}, Hat::None, Kind::Lunar};
    case 170:
        return {{{M::Porridge, S::SideRight, 0.8}, {M::Snowflake, S::SkyRight, 0.5}}, Hat::None, Kind::Lunar};
    case 171:
        return {{{M::Dumplings, S::Held, 0.7}, {M::Lantern, S::SkyRight, 0.7}}, Hat::None, Kind::Lunar};
    case 172:
        return {{{M::Candy, S::Held, 0.7}, {M::Lantern, S::SkyRight, 0.7}}, Hat::None, Kind::Lunar};
    // Festival 173, the last one, whose pictures are 346 and 347. Being the default, it would also
    // catch a new index added to the calendar without a case here.
    default:
        return {
            {{M::Fireworks, S::SkyRight, 0.9}, {M::Lantern, S::SkyLeft, 0.8}, {M::Dumplings, S::Held, 0.65}},
            Hat::None,
            Kind::Lunar};
    }
}

struct RibbonColours {
    Rgb band;
    Rgb text;
};

// There is no default case, so a compiler that checks switches over enums can point out a Kind
// added without colours.
RibbonColours ribbonOf(Kind kind) {
    switch (kind) {
    case Kind::Lunar:
        return {{214, 58, 48}, {255, 226, 140}};
    case Kind::Spring:
        return {{104, 168, 92}, Paper};
    case Kind::Summer:
        return {{236, 136, 60}, Paper};
    case Kind::Autumn:
        return {{190, 116, 56}, Paper};
    case Kind::Winter:
        return {{86, 136, 200}, Paper};
    case Kind::Family:
        return {{226, 110, 130}, Paper};
    case Kind::Birthday:
        return {{208, 104, 170}, Paper};
    case Kind::Memorial:
        return {{92, 98, 116}, Paper};
    case Kind::Day:
        return {{58, 150, 160}, Paper};
    }
    // Reached only by a value that is not one of the named kinds; without it the function could
    // run off its end with no result. It repeats the colours of Day, so change both together.
    return {{58, 150, 160}, Paper};
}

// Works in plain canvas coordinates, centred on x = 220, so it must be called after the cat's
// translation and scaling have been undone.
void ribbon(ArtContext& art, std::string_view text, Kind kind) {
    cairo_t* cr = art.cr;
    RibbonColours c = ribbonOf(kind);
    Rgb tail = c.band.darker(0.25);
    // The two tails are mirror images made by flipping side. They are painted first so that the
    // band hides their inner ends: the left tail runs from x = 14 to 70 and the band starts at 52,
    // which leaves 18 units tucked under it.
    for (double side : {-1.0, 1.0}) {
        double x0 = 220 + side * 150, x1 = 220 + side * 206;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, 452);
        cairo_line_to(cr, x1, 452);
        // The notch of the swallowtail: a point 16 units in from the outer edge, halfway between
        // 452 and 500. Multiplying by side makes it cut inwards on both tails.
        cairo_line_to(cr, x1 - side * 16, 476);
        cairo_line_to(cr, x1, 500);
        cairo_line_to(cr, x0, 500);
        cairo_close_path(cr);
        fillOutline(cr, tail, 4);
    }
    // The upper and lower edges use the same curve 50 units apart, so the band keeps its height
    // while it arches. At the middle the edges are at y = 427 and 477, against 436 and 486 at the
    // ends.
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 436);
    cairo_curve_to(cr, 150, 424, 290, 424, 388, 436);
    cairo_line_to(cr, 388, 486);
    cairo_curve_to(cr, 290, 474, 150, 474, 52, 486);
    cairo_close_path(cr);
    fillOutline(cr, c.band, 4.5);
    // A light line that follows the upper edge 8 to 9 units below it and stops 10 units short of
    // each end. If the band's curve changes, this one has to change with it.
    cairo_new_path(cr);
    cairo_move_to(cr, 62, 444);
    cairo_curve_to(cr, 150, 433, 290, 433, 378, 444);
    stroke(cr, c.band.lighter(0.35), 2.5);
    label(art, text, 220, 455, 38, c.text, 300, 2.5, c.band.darker(0.45));
}

// The days picked by hand come first, because the formula below would give them a coat unrelated
// to their animal.
Fur furOf(int k) {
    switch (k) {
    case 100:
        return Ginger; // tiger day: a ginger tabby
    case 116:
        return Panda; // panda day
    case 127:
        return Ash; // snow leopard day
    case 43:
        return Ash; // seal day
    case 104:
        return GreyFur; // elephant day
    default:
        break;
    }
    // Since 7 and 10 share no factor, any ten festivals in a row get ten different coats: k = 0,
    // 1, 2 give entries 3, 0, 7, that is SnowFur, Ginger, Siamese. If the list changes length, the
    // 10 must follow it, and the multiplier must still share no factor with it. k must not be
    // negative, as % would then give a negative entry.
    const Fur coats[] = {Ginger, CreamFur, Honey, SnowFur, CalicoFur, Peach, Golden, Siamese, Cocoa, Tortie};
    return coats[(k * 7 + 3) % 10];
}

// Needs the coat that furOf gave for the same k, because some coats allow only one kind of
// marking.
Marks marksOf(int k, const Fur& fur) {
    if (k == 100)
        return Marks::Tabby;
    if (k == 127)
        return Marks::Spots;
    if (k == 116)
        return Marks::Panda;
    // Coats are told apart by their base colour alone, so a new coat with the same base as
    // CalicoFur or Siamese would get that coat's markings too.
    auto is = [&](const Fur& coat) {
        return fur.base.r == coat.base.r && fur.base.g == coat.base.g && fur.base.b == coat.base.b;
    };
    // These coats must be tested before the general rule. Festival 3, for example, has the calico
    // coat, and the formula below would give it entry 3, Blaze, in place of the calico patches.
    if (is(CalicoFur))
        return Marks::Calico;
    if (is(Siamese))
        return Marks::Points;
    // 5 shares no factor with 6, so six festivals in a row run through all six entries, from k = 0
    // as 0, 5, 4, 3, 2, 1. None and Tabby are listed twice and so turn up twice as often as Socks
    // or Blaze. Coats repeat every 10 and marks every 6, so apart from the special cases the
    // pairing repeats only after 30 festivals.
    const Marks marks[] = {Marks::None, Marks::Tabby, Marks::Socks, Marks::Blaze, Marks::None, Marks::Tabby};
    return marks[(k * 5) % 6];
}

// The table's scales are relative; these bring each slot's motifs to their size beside a cat.
constexpr double SkyScale = 1.3;
constexpr double SideScale = 1.15;
// Under has no constant of its own; its motif is drawn at the table's scale as it stands.
constexpr double HeldScale = 0.95;

// Gives a motif's place in the cat's own space, which paintFestivalCat puts at (220, 314) and
// enlarges 1.26 times: SkyLeft ends up near (89, 97) on the canvas. Callers pass x and y unset, so
// each slot must have a case that writes both.
void placeOf(Slot slot, double& x, double& y) {
    switch (slot) {
    case Slot::SkyLeft:
        x = -104, y = -172;
        break;
    case Slot::SkyRight:
        x = 104, y = -172;
        break;
    case Slot::Top:
        x = 0, y = -180;
        break;
    case Slot::Held:
        x = 0, y = 34;
        break;
    case Slot::SideLeft:
        x = -128, y = 40;
        break;
    case Slot::SideRight:
        x = 128, y = 40;
        break;
    case Slot::Under:
        x = 0, y = 44;
        break;
    }
}

} // namespace

// Expects a context in canvas coordinates and gives it back with the same transformation, as the
// save and restore around the cat are paired.
void paintFestivalCat(ArtContext& art, int picture) {
    // Two pictures for each festival, so 347 is the low mood of festival 173. The check disappears
    // in builds with NDEBUG, so keeping to the range is the caller's duty.
    assert(picture >= 0 && picture < 2 * kFestivalIndexCount &&
           "paintFestivalCat: a festival picture is 0..347");
    // Picture 67, for example, is festival 33 in its low mood: 67 / 2 is 33 and the remainder is
    // 1.
    int k = picture / 2;
    bool low = picture % 2 == 1;
    Design design = designOf(k);
    bool solemn = design.kind == Kind::Memorial;
    // Has to be known before the paws are chosen, since a motif in the Held slot needs paws that
    // hold it.
    bool holds = false;
    for (const Spot& spot : design.spots)
        holds = holds || spot.slot == Slot::Held;

    CatLook look;
    look.fur = furOf(k);
    look.marks = marksOf(k, look.fur);
    look.paws = holds ? Paws::Hold : (k % 3 == 0 ? Paws::Wave : Paws::Down);
    look.blush = 0.7;
    // The index varies the happy face so that neighbouring festivals differ: 33 % 4 is 1, giving
    // Sparkle eyes, and 33 is odd, giving an open mouth and a raised tail. A memorial cat ignores
    // this for its face and ears and keeps its eyes closed and its mouth calm, but its tail still
    // follows the index.
    if (!low) {
        const Eye happyEyes[] = {Eye::Happy, Eye::Sparkle, Eye::Closed, Eye::Round};
        look.leftEye = look.rightEye = solemn ? Eye::Closed : happyEyes[k % 4];
        look.mouth = solemn ? Mouth::Cat : (k % 2 ? Mouth::Open : Mouth::Smile);
        look.tail = k % 2 ? Tail::Up : Tail::Curl;
        look.ears = solemn ? Ears::Up : Ears::Perked;
    } else {
        // Odd and even festivals get two matching sets: teary eyes with a wobbly mouth, or
        // half-closed eyes with a frown. The parity tests for eyes, gaze and mouth must agree, or
        // the sets would mix. Memorial cats take this branch like the others.
        look.leftEye = look.rightEye = k % 2 ? Eye::Teary : Eye::HalfLid;
        look.gazeY = k % 2 ? 0.3 : 1;
        look.brows = Brow::Worried;
        look.mouth = k % 2 ? Mouth::Wobbly : Mouth::Frown;
        look.tail = Tail::Down;
        look.ears = Ears::Back;
        // A slightly shorter and wider body makes the cat look slumped.
        look.height = 0.93;
        look.width = 1.04;
        look.blush = 0.2;
        // A sad cat does not wave. Holding paws are left alone, because the low cat still carries
        // the same motif as the happy one.
        if (look.paws == Paws::Wave)
            look.paws = Paws::Down;
    }

    // Has to come after both mood branches, since it replaces the eyes they chose. Festival 116
    // would otherwise have Happy eyes (116 % 4 is 0), or HalfLid ones in the low mood.
    if (look.marks == Marks::Panda) // lines drawn as eyes would vanish into the dark eye patches
        look.leftEye = look.rightEye = low ? Eye::Teary : Eye::Sparkle;

    cairo_t* cr = art.cr;
    cairo_save(cr);
    // From here until the restore, the cat, motifs and props share one space with its origin at
    // (220, 314), so moving or resizing them together means changing only these two calls.
    cairo_translate(cr, 220, 314);
    cairo_scale(cr, 1.26, 1.26);
    // The background pass: it must run before drawCat so that the cat covers the motifs and not
    // the other way round.
    for (const Spot& spot : design.spots) {
        double x, y;
        placeOf(spot.slot, x, y);
        // Scales below 0.7 are raised to 0.7, so that motifs far from the cat stay readable. A
        // flake of 0.5 is therefore drawn at 0.7 * 1.3 = 0.91, just like one of 0.35, while one of
        // 1.1 gets 1.43; lowering a sky scale below 0.7 changes nothing.
        if (spot.slot == Slot::SkyLeft || spot.slot == Slot::SkyRight || spot.slot == Slot::Top)
            drawMotif(art, spot.motif, x, y, std::max(spot.scale, 0.7) * SkyScale);
    }
    // Taken only once look is complete, so that the hat is placed from the same measurements the
    // cat is drawn with.
    CatFrame frame = catFrame(look);
    // Held motifs and the hat are passed to drawCat as a callback and not painted afterwards,
    // which lets the cat's own painting decide where they fall among its parts. The callback
    // refers to local variables, so it is valid only during this call.
    drawCat(cr, look, [&] {
        for (const Spot& spot : design.spots) {
            if (spot.slot != Slot::Held)
                continue;
            // A bouquet is held by its stems, so its flowers stand above the paws.
            bool stems = spot.motif == Motif::Bouquet;
            // A bouquet is placed 22 units higher than other motifs and reduced further: the one
            // of festival 0 is drawn at 0.9 * 0.95 * 0.85, about 0.73.
            drawMotif(art, spot.motif, 0, stems ? 28 : 50, spot.scale * HeldScale * (stems ? 0.85 : 1));
        }
        if (design.hat != Hat::None)
            drawHat(art, design.hat, -frame.bodyHalfHeight);
    });
    // The foreground pass, run after drawCat so that these motifs overlap the cat.
    for (const Spot& spot : design.spots) {
        double x, y;
        placeOf(spot.slot, x, y);
        if (spot.slot == Slot::SideLeft || spot.slot == Slot::SideRight)
            drawMotif(art, spot.motif, x, y, spot.scale * SideScale);
        if (spot.slot == Slot::Under)
            drawMotif(art, spot.motif, x, y, spot.scale);
    }
    // The props show the mood at a glance: a sigh and a sweat drop for a low cat, sparkles for a
    // happy one. A memorial cat in the happy picture gets neither, as sparkles would clash with
    // the day.
    if (low) {
        drawProp(art, Prop::Sigh, -128, -16, 0.9, look);
        drawProp(art, Prop::Sweat, 96, -80, 0.8, look);
    } else if (!solemn) {
        drawProp(art, Prop::Sparkles, -150, -90, 0.6, look);
    }
    // Must come before the ribbon, whose coordinates are canvas ones; left inside, it would be
    // shifted and enlarged along with the cat. Being painted last, the ribbon stays in front of
    // anything that reaches down to it.
    cairo_restore(cr);
    ribbon(art, festivalRibbon(k), design.kind);
}

} // namespace purrnal::art
