#pragma once

#include "platform/render/PictureSource.h"

namespace purrnal {

class PictureCatalogue;

/// The renderer's view of the picture catalogue: every name draws its picture (an unknown one the
/// catalogue's placeholder). The catalogue must outlive this source.
class CataloguePictures : public PictureSource {
public:
    explicit CataloguePictures(PictureCatalogue& catalogue) : m_catalogue(catalogue) {}
    std::optional<PicturePixels> pixels(std::string_view name) override;
    void prepare(const std::vector<std::string>& names) override;

private:
    PictureCatalogue& m_catalogue;
};

} // namespace purrnal
