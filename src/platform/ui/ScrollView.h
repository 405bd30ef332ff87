#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/NodeRef.h"

namespace purrnal {

class Node;

/// A vertical scrolling view: its `content` child slides up and down inside the view's UiRect, which clips
/// what the content draws and the pointer hits it takes. The owner lays the content out below the view's
/// top edge and says how tall it is; the pointer dispatcher scrolls the view when a finger drags inside it
/// (a tap still reaches the control under the finger), and a view let go while moving glides on and
/// slows down.
class ScrollView : public Cloneable<ScrollView, Behaviour> {
public:
    /// The node that moves; a child of the view. Its local y is the scroll offset.
    NodeRef content;

    /// The content's height in canvas units; the view scrolls as far as it is taller than the view.
    float contentHeight() const { return m_contentHeight; }
    void setContentHeight(float height);
    /// How far the content is pushed up, 0 (its top at the view's top) to maxScroll().
    float scroll() const { return m_scroll; }
    /// Scrolls to `offset` (clamped) and stops any glide.
    void setScroll(float offset);
    void scrollBy(float delta) { setScroll(m_scroll + delta); }
    float maxScroll() const;
    /// Scrolls the least distance that shows all of `descendant`'s box (its top when it is taller than the
    /// view); no-op for a node outside the content.
    void scrollIntoView(const Node& descendant);

    /// A finger moved the content by `delta` this frame; the view glides on at the finger's speed once it
    /// is let go. The pointer dispatcher calls it on every frame the finger is down.
    void drag(float delta);
    /// Canvas units a second the view glides at (0 at rest).
    float velocity() const { return m_velocity; }

    void visitRefs(const RefVisitor& visit) override { visit(content); }
    void update() override;

private:
    float viewHeight() const;
    void place(float offset);

    float m_contentHeight = 0;
    float m_scroll = 0;
    float m_velocity = 0;
    float m_dragged = 0; // this frame's drag, until update() turns it into a speed
    bool m_dragging = false;
};

/// The innermost scroll view that `node` lies in (its own one excluded), or nullptr.
ScrollView* enclosingScrollView(const Node& node);

} // namespace purrnal
