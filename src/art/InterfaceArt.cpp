/*
 * Draws the interface pictures by name with cairo and tells how large each one is. The two
 * functions outside the unnamed namespace work as a pair: interfacePictureSize looks a name up in
 * a table built once, and paintInterfacePicture tries the same name against the frame lists, the
 * mode list and then the single names, passing the work to a helper or drawing in place. The
 * drawing code uses fixed coordinates that fit the table's sizes, so a size and its drawing must
 * change together. A name that matches nothing gets a default size and the placeholder cat.
 */
#include "art/CatArt.h"
#include "art/CatCoats.h"
#include "art/CatPainter.h"
#include "art/PictureSets.h"
#include "platform/art/ArtKit.h"

#include <cmath>
#include <map>
#include <string>

// The interface pictures: mode switch, stars, switches, album toggles, overlay frames, panels and buttons,
// the stroking hand and the small things around the cats. Panels and buttons are drawn light, because
// the interface tints them with its colour.
namespace purrnal::art {

namespace {

constexpr Rgb White{255, 255, 255};
// The warm pair colours the positive pictures and the cool pair the negative ones, in both the
// mode switch and the album toggles.
constexpr Rgb WarmLight{255, 226, 160};
constexpr Rgb CoolLight{196, 206, 232};
constexpr Rgb Warm{244, 164, 96};
constexpr Rgb Cool{128, 142, 184};

// The table is filled by the lambda on the first call and then shared by later ones. std::less<>
// lets find() take a string_view without building a std::string first.
const std::map<std::string, Size, std::less<>>& sizes() {
    static const std::map<std::string, Size, std::less<>> table = [] {
        std::map<std::string, Size, std::less<>> t;
        for (const std::string& name : pictures::heartFrames())
            t[name] = {400, 400};
        for (const std::string& name : pictures::festivalFrames())
            t[name] = {400, 400};
        // The mode list is read by position: pairs of positive then negative, in the order knob,
        // track, input background, word button. paintInterfacePicture decodes the same order with
        // i / 2 and i % 2, so reordering the list breaks both places.
        auto mode = pictures::modePictures();
        t[mode[0]] = t[mode[1]] = {120, 120};
        t[mode[2]] = t[mode[3]] = {320, 128};
        t[mode[4]] = t[mode[5]] = {600, 240};
        t[mode[6]] = t[mode[7]] = {200, 84};
        t[std::string(pictures::StarEmpty)] = t[std::string(pictures::StarFull)] = {64, 64};
        t[std::string(pictures::SwitchOn)] = t[std::string(pictures::SwitchOff)] = {160, 80};
        for (const std::string& name : pictures::albumToggleSprites())
            t[name] = {200, 84};
        // Both panel sizes are repeated as arguments where panel() is called, so change them there
        // too.
        t[std::string(pictures::Panel)] = {600, 800};
        t[std::string(pictures::PanelSmall)] = {420, 300};
        t[std::string(pictures::Button)] = {260, 96};
        t[std::string(pictures::ButtonRound)] = {96, 96};
        t[std::string(pictures::ArrowLeft)] = t[std::string(pictures::ArrowRight)] = {80, 80};
        t[std::string(pictures::StrokingHand)] = {180, 200};
        t[std::string(pictures::RisingHeart)] = {96, 96};
        t[std::string(pictures::SpeechBubble)] = {260, 150};
        t[std::string(pictures::ThankYouTip)] = {520, 200};
        t[std::string(pictures::Wall)] = {64, 512};
        t[std::string(pictures::VolumeBar)] = {40, 100};
        t[std::string(pictures::ColourDot)] = {96, 96};
        t[std::string(pictures::Slider)] = {400, 40};
        t[std::string(pictures::SliderKnob)] = {72, 72};
        t[std::string(pictures::EmptyAlbum)] = {400, 300};
        t[std::string(pictures::Placeholder)] = {200, 200};
        return t;
    }();
    return table;
}

void rect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double outline = 4) {
    roundedRectPath(cr, x, y, w, h, r);
    fillOutline(cr, c, outline);
}

// A tiny cat face for the mode knob and the album toggles.
void catFace(cairo_t* cr, double x, double y, double s, bool happy, Rgb fur) {
    CatLook look;
    // The whole coat is derived from one colour, so callers can grey out or tint a face with a
    // single value.
    look.fur = {fur, fur.darker(0.2), fur, fur.lighter(0.5)};
    look.paws = Paws::Tucked;
    look.tail = Tail::Hidden;
    look.whiskers = false;
    look.leftEye = look.rightEye = happy ? Eye::Happy : Eye::HalfLid;
    look.mouth = happy ? Mouth::Smile : Mouth::Frown;
    look.ears = happy ? Ears::Up : Ears::Back;
    look.blush = happy ? 0.7 : 0.1;
    // The downward shift grows with the scale, which keeps the face equally placed at each size:
    // 3.4 units for the knob at 0.34, 2.6 for the album toggle at 0.26.
    at(cr, x, y + 10 * s, s, 0, [&] { drawCat(cr, look); });
}

// The origin lies between the pad and the toes. The five ellipses do not overlap, so an alpha
// below 1 gives an even tone with no darker patches.
void pawPrint(cairo_t* cr, double x, double y, double s, Rgb c, double alpha) {
    at(cr, x, y, s, 0, [&] {
        ellipsePath(cr, 0, 8, 12, 10);
        fill(cr, c, alpha);
        for (auto [tx, ty] : {std::pair{-13.0, -6.0}, {-4.5, -13.0}, {4.5, -13.0}, {13.0, -6.0}}) {
            ellipsePath(cr, tx, ty, 4.5, 5.5);
            fill(cr, c, alpha);
        }
    });
}

void heartFrame(ArtContext& art, int frame, int frames) {
    cairo_t* cr = art.cr;
    // t runs from 0 to just under 1, because frame stays below frames. The last frame therefore
    // does not repeat the first one.
    double t = static_cast<double>(frame) / frames;
    const Rgb colours[] = {HeartRed, Pink, {250, 160, 180}, {255, 120, 150}};
    // Hearts rise through the frame and loop; each starts at its own phase.
    for (int i = 0; i < 9; ++i) {
        // A step of 0.37 spreads the nine hearts over the cycle, and fmod sends a heart that
        // reaches the top back to the bottom. For i = 1 and t = 0.75 the sum 1.12 wraps to 0.12,
        // so the heart is low in the frame, at y = 336.8.
        double phase = std::fmod(t + i * 0.37, 1.0);
        double x = 60 + std::fmod(i * 113.0, 280) + 14 * std::sin((phase + i) * 2 * M_PI);
        double y = 380 - phase * 360;
        double r = 14 + (i % 3) * 8 + phase * 10;
        // Fades in over the first 15% of the climb and out over the last 20%, which hides the jump
        // from top to bottom. Phase 0.12 gives 0.8, phase 0.9 gives 0.5.
        double alpha = phase < 0.15 ? phase / 0.15 : (phase > 0.8 ? (1 - phase) / 0.2 : 1);
        // The heart is drawn into a group first and then painted once with alpha, so it fades as
        // one image. Fading its parts separately would let them show through each other.
        cairo_push_group(cr);
        heart(cr, x, y, r, colours[i % 4]);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    // One full sine wave per loop, so the size returns to its start: the middle heart swings
    // between 61.6 and 78.4.
    double pulse = 1 + 0.12 * std::sin(t * 2 * M_PI);
    heart(cr, 200, 200, 70 * pulse, HeartRed, 5);
    sparkle(cr, 150 + 100 * t, 120, 10, Paper);
}

void festivalFrame(ArtContext& art, int frame, int frames) {
    cairo_t* cr = art.cr;
    double t = static_cast<double>(frame) / frames;
    const Rgb colours[] = {Red, Gold, Sky, Pink, Leaf, Lilac, Orange};
    struct Burst {
        double x, y, delay;
    };
    for (Burst b : {Burst{110, 120, 0}, Burst{290, 100, 0.3}, Burst{200, 230, 0.6}, Burst{90, 280, 0.45},
                    Burst{310, 270, 0.15}}) {
        // The delay shifts each burst within the shared loop, so they open one after another. As p
        // goes from 0 to 1 the radius grows from 20 to 100 and alpha falls from 1 to 0.15.
        double p = std::fmod(t + b.delay, 1.0);
        double r = 20 + p * 80;
        double alpha = 1 - p * 0.85;
        // The colour comes from the fixed position, not from the frame, so a burst keeps it
        // through the animation. The one at 290, 100 gives 390 % 7 = 5, which is Lilac.
        Rgb c = colours[static_cast<int>(b.x + b.y) % 7];
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            cairo_new_path(cr);
            // Each of the twelve rays starts at 55% of the radius, leaving the centre open, and
            // ends in a dot 8 units further out. At p = 0.5 the radius is 60, so the ray runs from
            // 33 to 60 with its dot at 68.
            cairo_move_to(cr, b.x + std::cos(a) * r * 0.55, b.y + std::sin(a) * r * 0.55);
            cairo_line_to(cr, b.x + std::cos(a) * r, b.y + std::sin(a) * r);
            stroke(cr, c, 5, alpha);
            circlePath(cr, b.x + std::cos(a) * (r + 8), b.y + std::sin(a) * (r + 8), 3.5);
            fill(cr, c.lighter(0.3), alpha);
        }
    }
    // Confetti falling, looping through the frames.
    for (int i = 0; i < 28; ++i) {
        double x = std::fmod(i * 61.0, 400);
        // The centre stays between -10 and 410, so a piece wraps while it is just outside the 400
        // high frame. For i = 5 and t = 0.5, 685 wraps to 265 and y is 255.
        double y = std::fmod(i * 97.0 + t * 400, 420) - 10;
        at(cr, x, y, 1, i * 40 + t * 360, [&] {
            roundedRectPath(cr, -7, -3.5, 14, 7, 2);
            fill(cr, colours[i % 7]);
        });
    }
}

void star(cairo_t* cr, bool full) {
    starPath(cr, 32, 34, 27, 0.5);
    if (full) {
        fillOutline(cr, Gold, 3.5);
        ellipsePath(cr, 24, 24, 5, 3);
        fill(cr, White, 0.7);
    } else {
        fillOutline(cr, {236, 226, 210}, 3.5);
    }
}

void toggleSwitch(cairo_t* cr, bool on) {
    rect(cr, 6, 10, 148, 60, 30, on ? Leaf : Rgb{200, 196, 200});
    // The two knob positions mirror each other around the middle of the 160 wide picture. The
    // state also shows in the mark on the knob, a tick or a paw, not only in the colour.
    double kx = on ? 120 : 40;
    circlePath(cr, kx, 40, 25);
    fillOutline(cr, Paper, 4);
    if (on) {
        cairo_new_path(cr);
        cairo_move_to(cr, kx - 10, 40);
        cairo_line_to(cr, kx - 3, 48);
        cairo_line_to(cr, kx + 10, 32);
        stroke(cr, Leaf, 5);
    } else {
        pawPrint(cr, kx, 42, 0.7, {190, 184, 190}, 1);
    }
}

void albumToggle(ArtContext& art, bool positive, bool on) {
    cairo_t* cr = art.cr;
    Rgb colour = positive ? Warm : Cool;
    rect(cr, 4, 6, 192, 72, 36, on ? colour : Rgb{236, 232, 228});
    // The expression follows positive and the colours follow on, so a greyed toggle still shows
    // which mood it stands for.
    catFace(cr, 46, 42, 0.26, positive, on ? (positive ? Butter : CoolLight) : Rgb{210, 206, 206});
    label(art, positive ? "积极" : "消极", 124, 42, 30, on ? Paper : Rgb{160, 150, 150});
}

void panel(ArtContext& art, double w, double h, double radius) {
    cairo_t* cr = art.cr;
    // The shadow is slightly narrower than the body and reaches 6 units lower, so it shows only
    // along the bottom edge. For a height of 800 the body ends at 790 and the shadow at 796.
    roundedRectPath(cr, 6, 10, w - 12, h - 14, radius);
    fill(cr, Ink, 0.18);
    rect(cr, 4, 4, w - 8, h - 14, radius, Paper, 5);
    // Faint paw prints in the corners, light enough to survive the tint.
    pawPrint(cr, w - 56, h - 60, 1.1, {230, 220, 210}, 1);
    pawPrint(cr, w - 96, h - 40, 0.7, {230, 220, 210}, 1);
    pawPrint(cr, 50, 50, 0.8, {236, 228, 220}, 1);
}

void hand(cairo_t* cr) {
    constexpr Rgb Skin{255, 220, 196};
    cairo_save(cr);
    cairo_translate(cr, 90, 110);
    // Palm from above, fingers up: a gentle stroking hand.
    for (auto [fx, fy, len, a] : {std::tuple{-35.0, -36.0, 44.0, -12.0},
                                  {-12.0, -46.0, 52.0, -4.0},
                                  {12.0, -46.0, 50.0, 4.0},
                                  {34.0, -36.0, 42.0, 12.0}}) {
        at(cr, fx, fy, 1, a, [&] {
            // Each finger reaches 20 units below its base so that its root lies under the palm.
            // The palm has to be drawn after the fingers and thumb to cover these ends.
            roundedRectPath(cr, -13, -len, 26, len + 20, 13);
            fillOutline(cr, Skin, 4.5);
        });
    }
    at(cr, -52, 20, 1, -50, [&] {
        roundedRectPath(cr, -11, -44, 22, 60, 11);
        fillOutline(cr, Skin, 4.5);
    });
    cairo_new_path(cr);
    cairo_move_to(cr, -48, -30);
    cairo_curve_to(cr, -54, 30, -36, 70, 0, 72);
    cairo_curve_to(cr, 36, 70, 54, 30, 48, -30);
    cairo_curve_to(cr, 20, -40, -20, -40, -48, -30);
    cairo_close_path(cr);
    fillOutline(cr, Skin, 4.5);
    ellipsePath(cr, 0, 20, 22, 16);
    fill(cr, Blush, 0.5);
    heart(cr, 0, 20, 10, Pink, 2.5);
    cairo_restore(cr);
}

void speechBubble(cairo_t* cr) {
    cairo_new_path(cr);
    roundedRectPath(cr, 6, 6, 248, 106, 40);
    fillOutline(cr, Paper, 5);
    // The order of the three shapes hides the seams. The tail's fill covers the bubble's bottom
    // outline at y = 112, and the last fill, which has no outline and ends at 108, covers the
    // tail's own top edge at 104.
    cairo_new_path(cr);
    cairo_move_to(cr, 110, 104);
    cairo_line_to(cr, 124, 140);
    cairo_line_to(cr, 146, 104);
    cairo_close_path(cr);
    fillOutline(cr, Paper, 5);
    roundedRectPath(cr, 10, 10, 240, 98, 36);
    fill(cr, Paper);
}

void wall(cairo_t* cr) {
    constexpr Rgb Plank{196, 150, 104};
    rect(cr, 2, 2, 60, 508, 8, Plank, 4);
    // Seven lines cut the 512 high wall into eight planks of 64. The knots below sit at the middle
    // of each plank and alternate between x = 20 and x = 42.
    for (int i = 1; i < 8; ++i)
        line(cr, 6, i * 64, 58, i * 64, Plank.darker(0.25), 3);
    for (int i = 0; i < 8; ++i) {
        // Without a new path, cairo_arc would join any current point to the start of the circle
        // with a straight line.
        cairo_new_path(cr);
        cairo_arc(cr, 20 + (i % 2) * 22, 32 + i * 64, 6, 0, 2 * M_PI);
        stroke(cr, Plank.darker(0.2), 2.5);
    }
}

void emptyAlbum(ArtContext& art) {
    cairo_t* cr = art.cr;
    // A sleepy cat on an open, empty album.
    cairo_save(cr);
    // The book and the cat use coordinates around the point 200, 200. The restore further down
    // ends this, because the two letters are placed in plain picture coordinates.
    cairo_translate(cr, 200, 200);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 10);
    cairo_curve_to(cr, -60, -10, -140, 0, -180, 10);
    cairo_line_to(cr, -170, 90);
    cairo_curve_to(cr, -120, 80, -60, 80, 0, 94);
    cairo_curve_to(cr, 60, 80, 120, 80, 170, 90);
    cairo_line_to(cr, 180, 10);
    cairo_curve_to(cr, 140, 0, 60, -10, 0, 10);
    cairo_close_path(cr);
    fillOutline(cr, Paper, 5);
    line(cr, 0, 10, 0, 94, Ink, 3);
    for (double side : {-1.0, 1.0})
        rect(cr, side * 90 - 40, 24, 80, 48, 6, {240, 230, 214}, 3);
    CatLook look;
    look.fur = CreamFur;
    look.leftEye = look.rightEye = Eye::Closed;
    look.width = 1.1;
    look.height = 0.86;
    look.paws = Paws::Spread;
    look.tail = Tail::Down;
    // Drawn after the book so that the cat lies on top of it.
    at(cr, 0, -40, 0.62, 0, [&] { drawCat(cr, look); });
    cairo_restore(cr);
    label(art, "z", 292, 74, 28, Night, 0, 3, Paper);
    label(art, "Z", 318, 46, 38, Night, 0, 3, Paper);
}

void placeholder(ArtContext& art) {
    cairo_t* cr = art.cr;
    CatLook look;
    // Greys only, so the placeholder stands apart from the coloured pictures. Its positions are
    // set for a 200 by 200 picture.
    look.fur = {{196, 196, 202}, {160, 160, 168}, {130, 130, 140}, {232, 232, 236}};
    look.leftEye = look.rightEye = Eye::Dot;
    look.mouth = Mouth::Flat;
    look.ears = Ears::Tilted;
    look.blush = 0;
    at(cr, 100, 118, 0.6, 0, [&] { drawCat(cr, look); });
    label(art, "?", 164, 38, 60, {120, 120, 130}, 0, 4, Paper);
}

} // namespace

Size interfacePictureSize(std::string_view name) {
    auto it = sizes().find(name);
    // An unknown name gets the same size as the placeholder, which is also what
    // paintInterfacePicture draws for it.
    return it == sizes().end() ? Size{200, 200} : it->second;
}

void paintInterfacePicture(ArtContext& art, std::string_view name) {
    cairo_t* cr = art.cr;
    auto mode = pictures::modePictures();
    auto hearts = pictures::heartFrames();
    auto festival = pictures::festivalFrames();
    for (size_t i = 0; i < hearts.size(); ++i) {
        // The position in the list is the frame number, so the order of the names is the order of
        // the animation.
        if (name == hearts[i])
            return heartFrame(art, static_cast<int>(i), static_cast<int>(hearts.size()));
    }
    for (size_t i = 0; i < festival.size(); ++i) {
        if (name == festival[i])
            return festivalFrame(art, static_cast<int>(i), static_cast<int>(festival.size()));
    }
    for (size_t i = 0; i < mode.size(); ++i) {
        if (name != mode[i])
            continue;
        // Even positions are positive and odd ones negative, while i / 2 picks the kind of
        // picture. Position 3 is thus the negative track. Each case returns, so nothing below the
        // loop runs after a match.
        bool positive = i % 2 == 0;
        Rgb light = positive ? WarmLight : CoolLight;
        switch (i / 2) {
        case 0: // knob
            circlePath(cr, 60, 62, 54);
            fill(cr, Ink, 0.2);
            circlePath(cr, 60, 58, 52);
            fillOutline(cr, positive ? Butter : CoolLight, 5);
            catFace(cr, 60, 62, 0.34, positive, positive ? Warm : Cool);
            return;
        case 1: // track: the label sits where the knob is not
            rect(cr, 6, 10, 308, 108, 54, light, 5);
            // The two label centres mirror each other across the 320 wide track, as 214 + 106 =
            // 320.
            label(art, positive ? "积极" : "消极", positive ? 214 : 106, 64, 40, positive ? Umber : Night);
            return;
        case 2: // input background
            rect(cr, 6, 6, 588, 228, 36, positive ? Rgb{255, 246, 228} : Rgb{236, 240, 250}, 5);
            for (int k = 0; k < 5; ++k)
                pawPrint(cr, 80 + k * 110, 196 - (k % 2) * 14, 0.8, positive ? WarmLight : CoolLight, 0.8);
            return;
        default: // word button
            rect(cr, 4, 6, 192, 72, 36, positive ? Rgb{255, 236, 200} : Rgb{220, 228, 246}, 4);
            ellipsePath(cr, 60, 24, 36, 7);
            fill(cr, White, 0.6);
            return;
        }
    }
    if (name == pictures::StarEmpty || name == pictures::StarFull)
        return star(cr, name == pictures::StarFull);
    if (name == pictures::SwitchOn || name == pictures::SwitchOff)
        return toggleSwitch(cr, name == pictures::SwitchOn);
    if (name == pictures::AlbumPositiveOn || name == pictures::AlbumPositiveOff)
        return albumToggle(art, true, name == pictures::AlbumPositiveOn);
    if (name == pictures::AlbumNegativeOn || name == pictures::AlbumNegativeOff)
        return albumToggle(art, false, name == pictures::AlbumNegativeOn);
    if (name == pictures::Panel)
        return panel(art, 600, 800, 44);
    if (name == pictures::PanelSmall)
        return panel(art, 420, 300, 36);
    if (name == pictures::Button) {
        rect(cr, 6, 12, 248, 78, 39, Ink, 0);
        roundedRectPath(cr, 6, 12, 248, 78, 39);
        fill(cr, Ink, 0.2);
        rect(cr, 4, 4, 252, 80, 40, Paper, 5);
        ellipsePath(cr, 90, 24, 60, 8);
        fill(cr, White, 0.8);
        return;
    }
    if (name == pictures::ButtonRound) {
        // The shadow circle has the same radius as the button but sits 6 units lower, so it shows
        // as a crescent underneath.
        circlePath(cr, 48, 52, 42);
        fill(cr, Ink, 0.2);
        circlePath(cr, 48, 46, 42);
        fillOutline(cr, Paper, 5);
        return;
    }
    if (name == pictures::ArrowLeft || name == pictures::ArrowRight) {
        // d mirrors the arrow around x = 40. The right arrow runs from 32 to its tip at 50, the
        // left one from 48 to its tip at 30.
        double d = name == pictures::ArrowRight ? 1 : -1;
        circlePath(cr, 40, 40, 34);
        fillOutline(cr, Paper, 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 40 - d * 8, 22);
        cairo_line_to(cr, 40 + d * 10, 40);
        cairo_line_to(cr, 40 - d * 8, 58);
        stroke(cr, Umber, 8);
        return;
    }
    if (name == pictures::StrokingHand)
        return hand(cr);
    if (name == pictures::RisingHeart)
        return heart(cr, 48, 50, 40, HeartRed, 5);
    if (name == pictures::SpeechBubble)
        return speechBubble(cr);
    if (name == pictures::ThankYouTip) {
        rect(cr, 6, 6, 508, 188, 40, Paper, 5);
        heart(cr, 470, 44, 22, Pink);
        pawPrint(cr, 48, 160, 0.9, Butter, 1);
        return;
    }
    if (name == pictures::Wall)
        return wall(cr);
    if (name == pictures::VolumeBar)
        return rect(cr, 4, 4, 32, 92, 14, Paper, 4);
    if (name == pictures::ColourDot) {
        circlePath(cr, 48, 48, 40);
        fillOutline(cr, Paper, 5);
        ellipsePath(cr, 36, 32, 12, 7);
        fill(cr, White, 0.8);
        return;
    }
    if (name == pictures::Slider)
        return rect(cr, 4, 8, 392, 24, 12, Paper, 4);
    if (name == pictures::SliderKnob) {
        circlePath(cr, 36, 36, 30);
        fillOutline(cr, Butter, 4.5);
        pawPrint(cr, 36, 38, 0.9, Umber, 0.9);
        return;
    }
    if (name == pictures::EmptyAlbum)
        return emptyAlbum(art);
    // Reached by the placeholder's own name, which has no branch above, and by each name that
    // matched nothing. A new picture needs a branch here as well as a size in the table, or it
    // shows this cat.
    placeholder(art);
}

} // namespace purrnal::art
