#pragma once

#include "platform/scene/Behaviour.h"

namespace purrnal {

/// Shows its node, a friendly hint, while the home page has no cat yet; hides it once one arrives.
class EmptyHomeHint : public Cloneable<EmptyHomeHint, Behaviour> {
public:
    void start() override;
    void lateUpdate() override;

private:
    NodeRef m_canvas;
};

} // namespace purrnal
