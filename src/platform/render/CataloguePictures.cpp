#include "platform/render/CataloguePictures.h"

#include "platform/art/PictureCatalogue.h"

namespace purrnal {

std::optional<PicturePixels> CataloguePictures::pixels(std::string_view name) {
    const Picture& picture = m_catalogue.get(name);
    return PicturePixels{picture.data(), picture.width(), picture.height(), picture.stride(),
                         picture.worldSize()};
}

} // namespace purrnal
