#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Vector.h"

namespace purrnal {

/// The box of an interface element, in canvas units, centred on its node (before the node's scale).
/// Images fill it, texts lay out inside it and the pointer hits it.
class UiRect : public Cloneable<UiRect> {
public:
    UiRect() = default;
    explicit UiRect(Vec2 size) : m_size(size) {}

    Vec2 size() const { return m_size; }
    void setSize(Vec2 size) {
        m_size = size;
        ++m_revision;
    }
    /// Grows whenever the size changes, so a renderer knows when to lay text out again.
    unsigned revision() const { return m_revision; }

private:
    Vec2 m_size{100, 100};
    unsigned m_revision = 0;
};

} // namespace purrnal
