/*
 * Draws one cat in a fixed fur palette; odd picture numbers, the low-mood one of each festival's
 * pair, get teary eyes.
 */
#include "platform/art/ArtKit.h"
#include "platform/art/CatArt.h"
#include "platform/art/CatPainter.h"

namespace purrnal::art {

void paintFestivalCat(ArtContext& art, int picture) {
    CatLook look;
    look.fur = {Butter, Tan, Vermilion, Cream};
    cairo_translate(art.cr, art.width / 2, art.height * 0.55);
    cairo_scale(art.cr, 1.3, 1.3);
    if (picture % 2)
        look.leftEye = look.rightEye = Eye::Teary;
    drawCat(art.cr, look);
}

} // namespace purrnal::art
