/*
 * Gives every name the same 200 by 200 size and the same grey cat, drawn at scale 0.7 a little
 * below the centre.
 */
#include "platform/art/ArtKit.h"
#include "platform/art/CatArt.h"
#include "platform/art/CatPainter.h"
#include "platform/art/PictureSets.h"

namespace purrnal::art {

Size interfacePictureSize(std::string_view) { return {200, 200}; }

void paintInterfacePicture(ArtContext& art, std::string_view) {
    CatLook look;
    look.fur = {{200, 198, 204}, {160, 158, 166}, {0, 0, 0}, {236, 236, 240}};
    cairo_translate(art.cr, art.width / 2, art.height * 0.58);
    cairo_scale(art.cr, 0.7, 0.7);
    drawCat(art.cr, look);
}

} // namespace purrnal::art
