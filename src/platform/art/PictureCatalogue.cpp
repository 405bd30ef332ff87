#include "platform/art/PictureCatalogue.h"

#include "platform/art/ArtKit.h"
#include "platform/art/TextPainter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace purrnal {

namespace {

constexpr size_t NotFound = static_cast<size_t>(-1);

void paintStandIn(art::ArtContext& a) {
    using namespace art;
    roundedRectPath(a.cr, 8, 8, a.width - 16, a.height - 16, 24);
    fillOutline(a.cr, Stone);
    label(a, "?", a.width / 2, a.height / 2, a.height * 0.45, Paper);
}

} // namespace

PictureCatalogue::PictureCatalogue() {
    // The stand-in until the program names its own placeholder: never listed, never matched by a name.
    m_entries.push_back({PictureInfo::make("", 200, 200), paintStandIn, nullptr});
}

PictureCatalogue::~PictureCatalogue() = default;

void PictureCatalogue::add(std::string name, int width, int height, PicturePainter paint) {
    assert(!m_byName.contains(name) && "PictureCatalogue: two pictures share a name");
    assert(width > 0 && height > 0 && "PictureCatalogue: a picture needs a size");
    m_byName.emplace(name, m_entries.size());
    m_entries.push_back({PictureInfo::make(std::move(name), width, height), std::move(paint), nullptr});
}

void PictureCatalogue::setPlaceholder(std::string_view name) {
    size_t i = indexOf(name);
    assert(i != NotFound && "PictureCatalogue: the placeholder must be added first");
    if (i != NotFound)
        m_placeholder = i;
}

size_t PictureCatalogue::indexOf(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? NotFound : it->second;
}

bool PictureCatalogue::contains(std::string_view name) const {
    return indexOf(name) != NotFound;
}

std::optional<PictureInfo> PictureCatalogue::info(std::string_view name) const {
    size_t i = indexOf(name);
    if (i == NotFound)
        return std::nullopt;
    return m_entries[i].info;
}

const Picture& PictureCatalogue::get(std::string_view name) {
    size_t i = indexOf(name);
    if (i == NotFound) {
        if (!m_reportedUnknown.contains(name)) {
            m_reportedUnknown.emplace(name);
            std::fprintf(stderr, "purrnal: no picture is named \"%.*s\"; showing the placeholder cat\n",
                         static_cast<int>(name.size()), name.data());
        }
        i = m_placeholder;
    }
    Entry& entry = m_entries[i];
    if (!entry.picture)
        entry.picture = draw(entry, 1);
    return *entry.picture;
}

std::unique_ptr<Picture> PictureCatalogue::render(std::string_view name, double scale) {
    size_t i = indexOf(name);
    return draw(m_entries[i == NotFound ? m_placeholder : i], scale);
}

std::vector<std::string> PictureCatalogue::names() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size() - 1);
    for (size_t i = 1; i < m_entries.size(); ++i)
        names.push_back(m_entries[i].info.name);
    return names;
}

void PictureCatalogue::warmUpText() {
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8));
    cairo_t* cr = cairo_create(surface.get());
    // CJK and Latin text in the default face, so both fonts are loaded.
    textPainter().drawCentred(cr, "字 Aa", 4, 4, TextStyle{});
    cairo_destroy(cr);
}

TextPainter& PictureCatalogue::textPainter() {
    if (!m_text)
        m_text = std::make_unique<TextPainter>();
    return *m_text;
}

std::unique_ptr<Picture> PictureCatalogue::draw(const Entry& entry, double scale) {
    int width = std::max(1, static_cast<int>(std::lround(entry.info.width * scale)));
    int height = std::max(1, static_cast<int>(std::lround(entry.info.height * scale)));
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, static_cast<double>(width) / entry.info.width,
                static_cast<double>(height) / entry.info.height);
    art::ArtContext context{cr, static_cast<double>(entry.info.width), static_cast<double>(entry.info.height),
                            [this]() -> TextPainter& { return textPainter(); }};
    entry.paint(context);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        std::fprintf(stderr, "purrnal: drawing the picture \"%s\" failed: %s\n", entry.info.name.c_str(),
                     cairo_status_to_string(status));
    ++m_drawCount;
    return std::make_unique<Picture>(PictureInfo::make(entry.info.name, width, height), std::move(surface));
}

} // namespace purrnal
