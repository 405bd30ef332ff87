#pragma once

#include "platform/art/Picture.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace purrnal {

class TextPainter;
namespace art {
struct ArtContext;
}

/// Draws one picture into a context whose user space spans the picture's pixel size.
using PicturePainter = std::function<void(art::ArtContext&)>;

/// Every picture of the program by name, all drawn with Cairo. The program adds its pictures (a name, a
/// size and a painter each) before the first frame; the catalogue knows each picture's size without drawing
/// it, draws a picture on its first `get` (or `prepare`) and keeps it for its own life, so no picture is
/// drawn twice. Owned by the Runtime; called from the main thread only (it runs its own helpers).
class PictureCatalogue {
public:
    /// An empty catalogue; nothing is drawn and no font is loaded yet, so making one is cheap.
    PictureCatalogue();
    ~PictureCatalogue();
    PictureCatalogue(const PictureCatalogue&) = delete;
    PictureCatalogue& operator=(const PictureCatalogue&) = delete;

    /// Adds a picture `width` × `height` pixels (both positive) under a name no other picture has. The
    /// painter is kept for the catalogue's life and called whenever the picture is drawn: on the main
    /// thread, or during `prepare` on a helper thread beside other painters, so it may use nothing but its
    /// context.
    void add(std::string name, int width, int height, PicturePainter paint);
    /// Makes the picture `name` (already added) the one shown for unknown names; until then a grey tile
    /// with a "?" stands in.
    void setPlaceholder(std::string_view name);

    /// Keeps every picture drawn by `get` as a file in `folder` (made when missing) for the art `version`,
    /// in the form the picture holds it; a later `get`, in this run or the next, reads the file instead of
    /// drawing. A file that is missing, damaged or of another version, size or format is ignored, and the
    /// picture is drawn and written anew. An empty folder (the default) keeps nothing on disk. Failing to
    /// write only costs the next start a redraw.
    void setDiskCache(std::string folder, std::string version);
    /// How many pictures `get` has read from the disk cache.
    size_t cacheReadCount() const { return m_cacheReads; }

    /// True when a picture of that name exists.
    bool contains(std::string_view name) const;
    /// The name and size of a picture, without drawing it; empty for an unknown name.
    std::optional<PictureInfo> info(std::string_view name) const;
    /// The picture of that name, drawn now if it never was. An unknown name gives the placeholder picture
    /// and a message on stderr once. The reference stays valid for the catalogue's
    /// life.
    const Picture& get(std::string_view name);
    /// Makes every named picture that is not yet drawn ready for `get`, several at a time on worker threads
    /// (each reading the disk cache or drawing with fonts of its own), and returns when all are: a screen
    /// that shows forty new pictures at once then waits for the slowest share of them, not for their sum.
    /// Unknown names are left to `get`.
    void prepare(const std::vector<std::string>& names);
    /// A fresh drawing of a picture at `scale` × its pixel size (at least 1 × 1 pixel) as a Cairo image
    /// surface (ARGB32, premultiplied), not kept by the catalogue: for art sheets and previews. The caller
    /// owns it. An unknown name draws the placeholder.
    CairoSurfacePtr render(std::string_view name, double scale = 1);
    /// Every name, in the order the pictures were added (the built-in stand-in not included).
    std::vector<std::string> names() const;
    /// Starts loading the picture font on a helper thread (some 10 ms there) and returns at once, so that the
    /// first picture with text, the first festival cat, fits in its frame without holding up the first
    /// frame of all; call it while the app starts, if at all. Later calls do nothing.
    void warmUpText();
    /// How many pictures have been drawn so far (by `get` and `render`).
    size_t drawCount() const { return m_drawCount; }

private:
    struct Entry {
        PictureInfo info;
        PicturePainter paint;
        std::unique_ptr<Picture> picture;
    };

    enum class Made { FromCache, Drawn };

    size_t indexOf(std::string_view name) const;
    std::string cacheFile(const PictureInfo& info) const;
    std::unique_ptr<Picture> readCached(const PictureInfo& info) const;
    void writeCached(const Picture& picture) const;
    // These two change nothing in the catalogue, so worker threads may run them side by side.
    CairoSurfacePtr draw(const Entry& entry, double scale, const std::function<TextPainter&()>& text) const;
    std::unique_ptr<Picture> make(const Entry& entry, const std::function<TextPainter&()>& text,
                                  Made& made) const;
    void count(Made made);
    TextPainter& textPainter();

    std::vector<Entry> m_entries;
    std::map<std::string, size_t, std::less<>> m_byName;
    size_t m_placeholder = 0;
    std::set<std::string, std::less<>> m_reportedUnknown;
    std::unique_ptr<TextPainter> m_text;
    // The painter warmUpText makes on its thread; handed to m_text (joined first) on the first text drawn
    // here. Declared after it so the thread is joined before the painter goes.
    std::unique_ptr<TextPainter> m_warmedText;
    std::jthread m_textWarmUp;
    size_t m_drawCount = 0;
    size_t m_cacheReads = 0;
    std::string m_cacheFolder;
    std::string m_cacheVersion;
};

} // namespace purrnal
