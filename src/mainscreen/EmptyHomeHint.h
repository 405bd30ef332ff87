#pragma once

#include "platform/scene/Behaviour.h"

namespace purrnal {

/// Shows its child "Hint" while no cat is shown on the home page (none yet, or every one let go at
/// level 0); hides it while one is.
class EmptyHomeHint : public Cloneable<EmptyHomeHint, Behaviour> {
public:
    void start() override;
    void lateUpdate() override;

private:
    NodeRef m_canvas;
};

} // namespace purrnal
