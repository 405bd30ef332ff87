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

namespace {

struct Rgb8 {
    int r, g, b;
};

Rgb8 toRgb8(Color c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

} // namespace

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
    const std::string name = "year-tile-" + std::to_string(pixels) + "-" + std::to_string(cornerPercent);
    if (!m_catalogue->contains(name)) {
        m_catalogue->add(name, pixels, pixels, [cornerPercent](art::ArtContext& a) {
            art::roundedRectPath(a.cr, 0, 0, a.width, a.height, a.width * cornerPercent / 100.0);
            art::fill(a.cr, {255, 255, 255});
        });
    }
    const float box = (static_cast<float>(pixels) + 0.5f) * m_unitsPerPixel;
    if (auto* rect = node.get<UiRect>())
        rect->setSize({box, box});
    if (auto* image = node.get<Image>()) {
        image->picture = name;
        image->color = colour;
        image->cornerRadius = 0;
    }
}

void YearTile::corner(Node& node, float radius, bool right, bool top, Vec2 cardSize, Color colour) const {
    const int arc = std::max(1, static_cast<int>(std::lround(radius / m_unitsPerPixel)));
    const int pixels = arc + 1;
    const Rgb8 c = toRgb8(colour);
    const std::string name = "year-corner-" + std::to_string(arc) + (right ? "r" : "l") + (top ? "t" : "b") +
                             "-" + std::to_string(c.r) + "-" + std::to_string(c.g) + "-" +
                             std::to_string(c.b);
    if (!m_catalogue->contains(name)) {
        m_catalogue->add(name, pixels, pixels, [arc, right, top, c](art::ArtContext& a) {
            // Drawn as the top right corner (the arc's centre a pixel in from the bottom left), then
            // mirrored.
            cairo_t* cr = a.cr;
            cairo_translate(cr, right ? 0 : a.width, top ? 0 : a.height);
            cairo_scale(cr, right ? 1 : -1, top ? 1 : -1);
            cairo_move_to(cr, 1, arc);
            cairo_arc_negative(cr, 1, arc, arc, 0, -std::numbers::pi / 2);
            cairo_close_path(cr);
            cairo_rectangle(cr, 0, 0, 1, a.height);
            cairo_rectangle(cr, 0, arc, a.width, a.height - arc);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            art::fill(cr, {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b)});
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
    node.setLocalPosition(
        {(right ? 1.f : -1.f) * (cardSize.x - box) / 2, (top ? 1.f : -1.f) * (cardSize.y - box) / 2, 0});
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
