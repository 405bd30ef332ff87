#include "platform/art/PictureCatalogue.h"

#include "platform/art/ArtKit.h"
#include "platform/art/HelperThreads.h"
#include "platform/art/MappedFile.h"
#include "platform/art/TextPainter.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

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
    if (!entry.picture) {
        Made made;
        entry.picture = make(
            entry, [this]() -> TextPainter& { return textPainter(); }, made);
        count(made);
    }
    return *entry.picture;
}

void PictureCatalogue::prepare(const std::vector<std::string>& names) {
    std::vector<size_t> wanted;
    for (const std::string& name : names) {
        size_t i = indexOf(name);
        if (i != NotFound && !m_entries[i].picture &&
            std::find(wanted.begin(), wanted.end(), i) == wanted.end())
            wanted.push_back(i);
    }
    if (wanted.empty())
        return;
    std::vector<std::unique_ptr<Picture>> pictures(wanted.size());
    std::vector<Made> made(wanted.size());
    std::atomic<size_t> next = 0;
    // Each thread takes the next picture nobody has taken, so a slow one does not hold up a share of others.
    auto work = [&](const std::function<TextPainter&()>& text) {
        for (size_t k; (k = next++) < wanted.size();)
            pictures[k] = make(m_entries[wanted[k]], text, made[k]);
    };
    auto helper = [&work] {
        // Pango objects may not be shared between threads: a helper sets text with fonts of its own.
        std::unique_ptr<TextPainter> own;
        work([&own]() -> TextPainter& {
            if (!own)
                own = std::make_unique<TextPainter>();
            return *own;
        });
    };
    // This thread works too; a few helpers are plenty for the pictures of one screen.
    HelperThreads().run(threadsFor(wanted.size()), helper,
                        [&] { work([this]() -> TextPainter& { return textPainter(); }); });
    for (size_t k = 0; k < wanted.size(); ++k) {
        m_entries[wanted[k]].picture = std::move(pictures[k]);
        count(made[k]);
    }
}

std::unique_ptr<Picture> PictureCatalogue::make(const Entry& entry, const std::function<TextPainter&()>& text,
                                                Made& made) const {
    if (!m_cacheFolder.empty()) {
        if (auto cached = readCached(entry.info)) {
            made = Made::FromCache;
            return cached;
        }
    }
    made = Made::Drawn;
    CairoSurfacePtr drawing = draw(entry, 1, text);
    auto picture = Picture::fromDrawing(entry.info, drawing.get());
    if (!m_cacheFolder.empty())
        writeCached(*picture);
    return picture;
}

void PictureCatalogue::count(Made made) {
    ++(made == Made::Drawn ? m_drawCount : m_cacheReads);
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

// A cached picture: a header, then the picture's straight-alpha rows, packed (4 bytes a pixel). The last
// letter of the magic names the format: files of an older one hold other pixels and are drawn again.
constexpr char kCacheMagic[8] = {'P', 'U', 'R', 'R', 'P', 'I', 'X', '2'};
struct CacheHeader {
    char magic[8];
    uint32_t width;
    uint32_t height;
    uint64_t checksum; // of the version text and the pixels
};
// The pixels follow the header and are read where they lie in the mapped file.
static_assert(sizeof(CacheHeader) % alignof(uint32_t) == 0);

uint64_t fnv1a(const void* data, size_t size, uint64_t hash = 1469598103934665603ull) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Tells a damaged file from a sound one (this is no defence against a crafted file, which can hold no
// more than wrong pixels anyway): Fletcher's running sums over 64-bit words in four independent lanes,
// so that checking a picture costs far less than reading it.
uint64_t pixelChecksum(std::string_view version, const uint32_t* pixels, size_t count) {
    uint64_t sum[4] = {}, sumOfSums[4] = {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
    size_t size = count * 4, whole = size / 32 * 32;
    auto add = [&](const uint8_t* block) {
        for (int lane = 0; lane < 4; ++lane) {
            uint64_t word;
            std::memcpy(&word, block + 8 * lane, 8);
            sum[lane] += word;
            sumOfSums[lane] += sum[lane];
        }
    };
    for (size_t at = 0; at < whole; at += 32)
        add(bytes + at);
    uint8_t tail[32] = {};
    std::memcpy(tail, bytes + whole, size - whole);
    add(tail);
    uint64_t hash = fnv1a(version.data(), version.size());
    hash = fnv1a(&size, sizeof size, hash);
    hash = fnv1a(sum, sizeof sum, hash);
    return fnv1a(sumOfSums, sizeof sumOfSums, hash);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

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
    // Mapped, not read: the pixels stay the page cache's, and only the check below touches them before the
    // upload copies them into a texture.
    MappedFile file = MappedFile::open(cacheFile(info));
    size_t count = static_cast<size_t>(info.width) * static_cast<size_t>(info.height);
    CacheHeader header{};
    if (file.size() != sizeof header + count * 4)
        return nullptr;
    std::memcpy(&header, file.data(), sizeof header);
    const auto* pixels = reinterpret_cast<const uint32_t*>(file.data() + sizeof header);
    if (std::memcmp(header.magic, kCacheMagic, sizeof kCacheMagic) != 0 ||
        header.width != static_cast<uint32_t>(info.width) ||
        header.height != static_cast<uint32_t>(info.height) ||
        pixelChecksum(m_cacheVersion, pixels, count) != header.checksum)
        return nullptr;
    return std::make_unique<Picture>(info, std::move(file), sizeof header);
}

void PictureCatalogue::writeCached(const Picture& picture) const {
    const PictureInfo& info = picture.info();
    size_t count = static_cast<size_t>(info.width) * static_cast<size_t>(info.height);
    CacheHeader header{};
    std::memcpy(header.magic, kCacheMagic, sizeof kCacheMagic);
    header.width = static_cast<uint32_t>(info.width);
    header.height = static_cast<uint32_t>(info.height);
    header.checksum = pixelChecksum(m_cacheVersion, reinterpret_cast<const uint32_t*>(picture.data()), count);
    // Written aside and renamed into place, so a run stopped halfway leaves no half file under the name.
    std::string path = cacheFile(info), partial = path + ".part";
    {
        File out(std::fopen(partial.c_str(), "wb"));
        if (!out)
            return;
        bool written = std::fwrite(&header, sizeof header, 1, out.get()) == 1 &&
                       std::fwrite(picture.data(), 4, count, out.get()) == count;
        if (std::fclose(out.release()) != 0 || !written) {
            std::remove(partial.c_str());
            return;
        }
    }
    std::error_code ignored;
    std::filesystem::rename(partial, path, ignored);
}

CairoSurfacePtr PictureCatalogue::render(std::string_view name, double scale) {
    size_t i = indexOf(name);
    ++m_drawCount;
    return draw(m_entries[i == NotFound ? m_placeholder : i], scale,
                [this]() -> TextPainter& { return textPainter(); });
}

std::vector<std::string> PictureCatalogue::names() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size() - 1);
    for (size_t i = 1; i < m_entries.size(); ++i)
        names.push_back(m_entries[i].info.name);
    return names;
}

void PictureCatalogue::warmUpText() {
    if (m_text || m_textWarmUp.joinable())
        return;
    // The painter is made and used on the helper only, then handed over once it has ended: Pango objects
    // may pass between threads but not be used by two at once.
    auto warmUp = [this] {
        auto painter = std::make_unique<TextPainter>();
        CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8));
        cairo_t* cr = cairo_create(surface.get());
        // CJK and Latin text in the default face, so both fonts are loaded.
        painter->drawCentred(cr, "字 Aa", 4, 4, TextStyle{});
        cairo_destroy(cr);
        m_warmedText = std::move(painter);
    };
    // Without a thread the fonts load on the first picture with text, as they would without a warm-up.
    try {
        m_textWarmUp = std::jthread(warmUp);
    } catch (const std::system_error&) {
    }
}

TextPainter& PictureCatalogue::textPainter() {
    if (!m_text && m_textWarmUp.joinable()) {
        m_textWarmUp.join();
        m_text = std::move(m_warmedText);
    }
    if (!m_text)
        m_text = std::make_unique<TextPainter>();
    return *m_text;
}

CairoSurfacePtr PictureCatalogue::draw(const Entry& entry, double scale,
                                       const std::function<TextPainter&()>& text) const {
    int width = std::max(1, static_cast<int>(std::lround(entry.info.width * scale)));
    int height = std::max(1, static_cast<int>(std::lround(entry.info.height * scale)));
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, static_cast<double>(width) / entry.info.width,
                static_cast<double>(height) / entry.info.height);
    art::ArtContext context{cr, static_cast<double>(entry.info.width), static_cast<double>(entry.info.height),
                            text};
    entry.paint(context);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        std::fprintf(stderr, "purrnal: drawing the picture \"%s\" failed: %s\n", entry.info.name.c_str(),
                     cairo_status_to_string(status));
    cairo_surface_flush(surface.get());
    return surface;
}

} // namespace purrnal
