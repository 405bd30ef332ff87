#pragma once

#include "platform/art/ArtKit.h"

// The festival motif library: one small picture per custom or symbol of a festival (a lantern, a mooncake,
// a snowflake …), and the hats festival cats wear. Each is drawn around its own origin, about 100 cat units
// across at scale 1.
namespace purrnal::art {

enum class Motif {
    Lantern, Fu, Firecrackers, Fireworks, Tangyuan, Dragon, Zongzi, DragonBoat, MagpieBridge, LotusLantern,
    GoldIngot, FullMoon, Mooncake, WinterCoat, Porridge, Dumplings, Candy, Bouquet, Snowflake, MapleLeaf,
    Sprout, Sun, Rain, Thunder, WheatEar, Watermelon, Dewdrop, Kite, Chrysanthemum, WhiteChrysanthemum,
    Qingtuan, Cake, Heart, Tree, Book, Globe, WaterDrop, Fish, Bee, Turtle, PawPrint, Bamboo, Balloons, Pillow,
    Medal, Football, Basketball, Envelope, Film, Laptop, Pumpkin, ChristmasTree, Apple, Rocket, Dove, RedFlag,
    Bauhinia, Lotus, Candle, BrokenChain, Smiley, Glasses, Tooth, RedCross, BloodDrop, NoSmoking,
    AwarenessRibbon, Pencil, Badge, Microphone, Extinguisher, Weather, Dumbbell, Sneaker, Suitcase, Wave,
    Masks, Notes, Floppy, ShoppingBag, Handshake, Scale, DreamStar, Wrench, Teddy, Tie, Pie, Steamer, Syringe,
    Cane, Gourd, RiceBowl, YogaMat, Chopsticks, Seal, Leaf, Stamp, Museum, Elephant, Stripes,
};

enum class Hat { None, Santa, Witch, GradCap, Party, Beanie, StrawHat, FlowerCrown, Bow, PoliceCap, Helmet,
                 Headband, ChefHat, Jester, Tiger };

/// Draws `motif` at (x, y), `s` times its size.
void drawMotif(ArtContext& art, Motif motif, double x, double y, double s);

/// Draws `hat` sitting on a head whose top is at (0, top).
void drawHat(ArtContext& art, Hat hat, double top);

} // namespace purrnal::art
