#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Vector.h"

#include <string>

namespace purrnal {

/// Sits on a screen cat's speech bubble: links it to the cat's button and fades the bubble in and out.
class DialogContro : public Cloneable<DialogContro, Behaviour> {
public:
    NodeRef CatButton;

    /// The bubble's width bounds and the room beside its line, in canvas units.
    static constexpr float kMinWidth = 54;
    static constexpr float kMaxWidth = 250;
    static constexpr float kPadding = 16;

    /// Puts a line in the bubble's child "Text" and fits the bubble's width to it.
    void say(const std::string& line);
    /// Places the bubble over `anchor` (its cat) but whole inside a canvas of half size `canvasHalf` and
    /// below `top` (where the home page's controls begin), shifted inwards near an edge; the child "Tail"
    /// keeps pointing at the anchor.
    void placeOver(Vec2 anchor, Vec2 canvasHalf, float top);

    /// Shows the bubble after a random delay of up to 5 s.
    void dialogshowRandom();
    /// Fades the bubble in over 1 s, and out again 1.5 s later.
    void dialogShow();
    /// Fades the bubble out over 0.7 s.
    void dialogHide();

    void visitRefs(const RefVisitor& visit) override { visit(CatButton); }
};

} // namespace purrnal
