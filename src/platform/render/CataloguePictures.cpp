/*
 * Forwards to the picture catalogue: pixels wraps one picture's data, dimensions, stride and world
 * size and always returns a value; prepare passes the names on.
 */
#include "platform/render/CataloguePictures.h"

#include "platform/art/PictureCatalogue.h"

namespace purrnal {

std::optional<PicturePixels> CataloguePictures::pixels(std::string_view name) {
    const Picture& picture = m_catalogue.get(name);
    return PicturePixels{picture.data(), picture.width(), picture.height(), picture.stride(),
                         picture.worldSize()};
}

void CataloguePictures::prepare(const std::vector<std::string>& names) {
    m_catalogue.prepare(names);
}

} // namespace purrnal
