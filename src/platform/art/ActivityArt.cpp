/*
 * Draws one cat in a fixed fur palette, slightly below the picture's centre, whatever the picture
 * number.
 */
#include "platform/art/ArtKit.h"
#include "platform/art/CatArt.h"
#include "platform/art/CatPainter.h"

namespace purrnal::art {

void paintActivityCat(ArtContext& art, int) {
    CatLook look;
    look.fur = {Cream, Sand, Umber, Paper};
    cairo_translate(art.cr, art.width / 2, art.height * 0.55);
    cairo_scale(art.cr, 1.3, 1.3);
    drawCat(art.cr, look);
}

} // namespace purrnal::art
