#include "calendar/YearTile.h"

#include "platform/art/ArtKit.h"
#include "platform/art/PictureCatalogue.h"
#include "platform/device/DeviceInput.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace purrnal {

std::optional<YearTile> YearTile::forCanvas(const Node& canvasNode) {
    const Node& root = canvasNode.root();
    const auto* scaler = root.get<CanvasScaler>();
    const Services& services = canvasNode.scene().services();
    auto* catalogue = services.find<PictureCatalogue>();
    const auto* device = services.find<DeviceInput>();
    if (!scaler || !catalogue || !device || device->screenSize().y <= 0)
        return std::nullopt;
    const float unitsPerPixel = scaler->unitsPerPixel(device->screenSize());
    if (!(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel))
        return std::nullopt;
    return YearTile(*catalogue, unitsPerPixel);
}

void YearTile::shape(Node& node, float side, float cornerShare, Color colour) const {
    // The renderer copies a picture pixel for pixel when its box, cut to whole pixels, is the picture's
    // size: a box half a pixel wider than the picture keeps that true whatever the rounding of its place.
    const int pixels = std::max(1, static_cast<int>(std::lround(side / m_unitsPerPixel)));
    const int cornerPercent = static_cast<int>(std::lround(std::clamp(cornerShare, 0.f, 0.5f) * 100));
    // The tile has the square's colour: a tinted copy takes SDL's slow modulated blend, a plain one its
    // fast blend. A day's colour is one of a few dozen shares' colours.
    const int r = Color::byte(colour.r), g = Color::byte(colour.g), b = Color::byte(colour.b);
    const std::string name = "year-tile-" + std::to_string(pixels) + "-" + std::to_string(cornerPercent) +
                             "-" + std::to_string(r) + "-" + std::to_string(g) + "-" + std::to_string(b);
    if (!m_catalogue->contains(name)) {
        m_catalogue->add(name, pixels, pixels, [cornerPercent, r, g, b](art::ArtContext& a) {
            art::roundedRectPath(a.cr, 0, 0, a.width, a.height, a.width * cornerPercent / 100.0);
            art::fill(a.cr, {static_cast<double>(r), static_cast<double>(g), static_cast<double>(b)});
        });
    }
    const float box = (static_cast<float>(pixels) + 0.5f) * m_unitsPerPixel;
    if (auto* rect = node.get<UiRect>())
        rect->setSize({box, box});
    if (auto* image = node.get<Image>()) {
        image->picture = name;
        image->color = {1, 1, 1, colour.a};
        image->cornerRadius = 0;
    }
}

void YearTile::roundedBox(Node& node, float side, float cornerShare, Color colour) {
    if (auto* rect = node.get<UiRect>())
        rect->setSize({side, side});
    if (auto* image = node.get<Image>()) {
        image->picture.clear();
        image->color = colour;
        image->cornerRadius = side * cornerShare;
    }
}

} // namespace purrnal
