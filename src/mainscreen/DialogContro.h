#pragma once

#include "platform/scene/Behaviour.h"

namespace purrnal {

/// Sits on a screen cat's speech bubble: links it to the cat's button and fades the bubble in and out.
class DialogContro : public Cloneable<DialogContro, Behaviour> {
public:
    NodeRef CatButton;

    /// Shows the bubble after a random delay of up to 5 s.
    void dialogshowRandom();
    /// Fades the bubble in over 1 s, and out again 1.5 s later.
    void dialogShow();
    /// Fades the bubble out over 0.7 s.
    void dialogHide();

    void visitRefs(const RefVisitor& visit) override { visit(CatButton); }
};

} // namespace purrnal
