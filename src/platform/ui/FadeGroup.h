#pragma once

#include "platform/scene/Component.h"

namespace purrnal {

/// Fades a node and its subtree: every image and text below is drawn with the product of the alphas of
/// the fade groups above it. When `blocksPointer` is off, nothing in the subtree takes pointer hits.
class FadeGroup : public Cloneable<FadeGroup> {
public:
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool blocksPointer() const { return m_blocksPointer; }
    void setBlocksPointer(bool blocks) { m_blocksPointer = blocks; }

private:
    float m_alpha = 1;
    bool m_blocksPointer = true;
};

} // namespace purrnal
