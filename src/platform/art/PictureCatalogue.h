#pragma once

#include "platform/art/Picture.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

class TextPainter;
namespace art {
struct ArtContext;
}

/// Every picture of the diary by name: cats, icons and interface pictures, all drawn with Cairo. Knows each
/// picture's size without drawing it, draws a picture on its first `get` and keeps it for its own life, so no
/// picture is drawn twice. Owned by the Runtime; main thread only.
class PictureCatalogue {
public:
    /// Lists every picture; nothing is drawn and no font is loaded yet, so making one is cheap.
    PictureCatalogue();
    ~PictureCatalogue();
    PictureCatalogue(const PictureCatalogue&) = delete;
    PictureCatalogue& operator=(const PictureCatalogue&) = delete;

    /// True when a picture of that name exists.
    bool contains(std::string_view name) const;
    /// The name and size of a picture, without drawing it; empty for an unknown name.
    std::optional<PictureInfo> info(std::string_view name) const;
    /// The picture of that name, drawn now if it never was. An unknown name gives the placeholder picture
    /// (a grey cat with a "?") and a message on stderr once. The reference stays valid for the catalogue's
    /// life.
    const Picture& get(std::string_view name);
    /// A fresh drawing of a picture at `scale` × its pixel size (at least 1 × 1 pixel), not kept by the
    /// catalogue: for art sheets and previews. The caller owns it. An unknown name draws the placeholder.
    std::unique_ptr<Picture> render(std::string_view name, double scale = 1);
    /// Every name, in the catalogue's order: the numbered sets in index order, then the interface pictures.
    std::vector<std::string> names() const;
    /// Loads the picture font now (some 10 ms on the first call, nothing after), so that the first picture
    /// with text, the first festival cat, fits in its frame; call it while the app starts, if at all.
    void warmUpText();
    /// How many pictures have been drawn so far (by `get` and `render`).
    size_t drawCount() const { return m_drawCount; }

private:
    struct Entry {
        PictureInfo info;
        std::function<void(art::ArtContext&)> paint;
        std::unique_ptr<Picture> picture;
    };

    void add(std::string name, int width, int height, std::function<void(art::ArtContext&)> paint);
    size_t indexOf(std::string_view name) const;
    std::unique_ptr<Picture> draw(const Entry& entry, double scale);
    TextPainter& textPainter();

    std::vector<Entry> m_entries;
    std::map<std::string, size_t, std::less<>> m_byName;
    size_t m_placeholder = 0;
    std::set<std::string, std::less<>> m_reportedUnknown;
    std::unique_ptr<TextPainter> m_text;
    size_t m_drawCount = 0;
};

} // namespace purrnal
