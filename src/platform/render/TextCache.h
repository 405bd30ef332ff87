#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/NodeRef.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace purrnal {

class Node;

/// What a cached text was laid out for. Any difference means a new layout.
struct TextStamp {
    unsigned textRevision = 0;
    unsigned rectRevision = 0;
    /// Pixels per local unit along x and y, in 1/1024 steps (so float noise does not relayout).
    long scaleX = 0;
    long scaleY = 0;
    Color color;
    /// Whatever else the text depends on: an input method's composition, a picker cell's text.
    std::string extra;
    friend bool operator==(const TextStamp&, const TextStamp&) = default;
};

/// A laid-out text as a texture: the part of its box the text covers (in pixels of the box, top left
/// origin), the box itself and the caret after its last character.
struct CachedText {
    TextureId texture = 0;
    Vec2 offset;
    Vec2 size;
    Vec2 box;
    Vec2 caretTop;
    float caretHeight = 0;
};

/// The laid-out texts of a scene, one per node and slot (a picker has one per cell), as textures of a
/// backend. A text is laid out again only when its stamp changes; the texts of destroyed nodes are freed
/// by prune(). Both the backend and the text renderer must outlive the cache.
class TextCache {
public:
    TextCache(RenderBackend& backend, TextRenderer& text) : m_backend(backend), m_text(text) {}
    ~TextCache() { clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The text of (node, slot) for `stamp`; calls `request` and lays it out when missing or stale.
    /// The reference is valid until the next call.
    const CachedText& get(const Node& node, int slot, const TextStamp& stamp,
                          const std::function<TextRequest()>& request);
    /// Frees the texts whose nodes are gone; cheap enough to call every frame.
    void prune();
    /// Frees every text (before the scene they belong to goes).
    void clear();
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        NodeRef node;
        TextStamp stamp;
        CachedText text;
    };
    using Key = std::tuple<uint32_t, uint32_t, int>;

    RenderBackend& m_backend;
    TextRenderer& m_text;
    std::map<Key, Entry> m_entries;
};

} // namespace purrnal
