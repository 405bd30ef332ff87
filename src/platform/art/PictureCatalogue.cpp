#include "platform/art/PictureCatalogue.h"

#include "platform/art/ArtKit.h"
#include "platform/art/TextPainter.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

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
    if (!entry.picture && !m_cacheFolder.empty()) {
        entry.picture = readCached(entry.info);
        m_cacheReads += entry.picture != nullptr;
        if (!entry.picture) {
            entry.picture = draw(entry, 1);
            writeCached(*entry.picture);
        }
    }
    if (!entry.picture)
        entry.picture = draw(entry, 1);
    return *entry.picture;
}

void PictureCatalogue::setDiskCache(std::string folder, std::string version) {
    m_cacheFolder = std::move(folder);
    m_cacheVersion = std::move(version);
    if (!m_cacheFolder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(m_cacheFolder, ignored);
    }
}

namespace {

// A cached picture: a header, then the premultiplied ARGB32 rows, packed (4 bytes a pixel).
constexpr char kCacheMagic[8] = {'P', 'U', 'R', 'R', 'P', 'I', 'X', '1'};
struct CacheHeader {
    char magic[8];
    uint32_t width;
    uint32_t height;
    uint64_t checksum; // FNV-1a over the version text and the pixels
};

uint64_t fnv1a(const void* data, size_t size, uint64_t hash = 1469598103934665603ull) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Picture names are the program's own, yet only plain characters go into a file name.
std::string fileSafe(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.')
            out += static_cast<char>(c);
        else
            out.append("%").append(std::to_string(c));
    }
    return out;
}

} // namespace

std::string PictureCatalogue::cacheFile(const PictureInfo& info) const {
    std::string path = m_cacheFolder;
    path.append("/").append(fileSafe(m_cacheVersion)).append("-").append(fileSafe(info.name));
    path.append("-").append(std::to_string(info.width)).append("x").append(std::to_string(info.height));
    return path.append(".pixels");
}

std::unique_ptr<Picture> PictureCatalogue::readCached(const PictureInfo& info) const {
    std::ifstream in(cacheFile(info), std::ios::binary);
    CacheHeader header{};
    if (!in || !in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.magic, kCacheMagic, sizeof kCacheMagic) != 0 ||
        header.width != static_cast<uint32_t>(info.width) ||
        header.height != static_cast<uint32_t>(info.height))
        return nullptr;
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, info.width, info.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    size_t row = static_cast<size_t>(info.width) * 4;
    uint64_t checksum = fnv1a(m_cacheVersion.data(), m_cacheVersion.size());
    for (int y = 0; y < info.height; ++y) {
        char* line = reinterpret_cast<char*>(data + static_cast<ptrdiff_t>(y) * stride);
        if (!in.read(line, static_cast<std::streamsize>(row)))
            return nullptr;
        checksum = fnv1a(line, row, checksum);
    }
    if (checksum != header.checksum || in.peek() != std::char_traits<char>::eof())
        return nullptr;
    cairo_surface_mark_dirty(surface.get());
    return std::make_unique<Picture>(info, std::move(surface));
}

void PictureCatalogue::writeCached(const Picture& picture) const {
    const PictureInfo& info = picture.info();
    size_t row = static_cast<size_t>(info.width) * 4;
    CacheHeader header{};
    std::memcpy(header.magic, kCacheMagic, sizeof kCacheMagic);
    header.width = static_cast<uint32_t>(info.width);
    header.height = static_cast<uint32_t>(info.height);
    header.checksum = fnv1a(m_cacheVersion.data(), m_cacheVersion.size());
    for (int y = 0; y < info.height; ++y)
        header.checksum =
            fnv1a(picture.data() + static_cast<ptrdiff_t>(y) * picture.stride(), row, header.checksum);
    // Written aside and renamed into place, so a run stopped halfway leaves no half file under the name.
    std::string path = cacheFile(info), partial = cacheFile(info).append(".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (int y = 0; y < info.height && out; ++y)
            out.write(
                reinterpret_cast<const char*>(picture.data() + static_cast<ptrdiff_t>(y) * picture.stride()),
                static_cast<std::streamsize>(row));
        if (!out)
            return;
    }
    std::error_code ignored;
    std::filesystem::rename(partial, path, ignored);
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
