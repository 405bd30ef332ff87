/*
 * Keeps rendered text between calls: a matching stamp returns the stored entry, anything else
 * renders anew and overwrites it in place. The map owns its textures, so replacing, pruning and
 * clearing each destroy the texture before its id is lost.
 */
#include "platform/render/TextCache.h"

#include "platform/scene/Node.h"

namespace purrnal {

const CachedText& TextCache::get(const Node& node, int slot, const TextStamp& stamp,
                                 const std::function<TextRequest()>& request) {
    NodeRef ref(&node);
    // A new key gets a default entry here; its unset node differs from `ref`, so the test below
    // falls through to a layout.
    Entry& entry = m_entries[Key{ref.index(), ref.generation(), slot}];
    if (entry.node == ref && entry.stamp == stamp)
        return entry.text;
    m_backend.destroyTexture(entry.text.texture);
    TextRaster raster = m_text.render(request());
    CachedText text;
    // Text that shows nothing has no surface: the texture stays 0, but the entry is still stored
    // with its caret, so repeated calls don't lay it out again.
    if (cairo_surface_t* s = raster.surface.get()) {
        text.texture =
            m_backend.createTexture(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
                                    cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s));
        text.size = m_backend.textureSize(text.texture);
    }
    text.offset = raster.offset;
    text.box = raster.box;
    text.caretTop = raster.caretTop;
    text.caretHeight = raster.caretHeight;
    entry = {ref, stamp, text};
    return entry.text;
}

void TextCache::prune() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.node) {
            ++it;
            continue;
        }
        m_backend.destroyTexture(it->second.text.texture);
        // Erasing invalidates `it`, so the loop goes on from the returned successor.
        it = m_entries.erase(it);
    }
}

void TextCache::clear() {
    for (auto& [key, entry] : m_entries)
        m_backend.destroyTexture(entry.text.texture);
    m_entries.clear();
}

} // namespace purrnal
