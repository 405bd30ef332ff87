#pragma once

#include "platform/scene/Behaviour.h"

namespace purrnal {

/// Keeps a bubble a tenth of the screen height above its own node. The diary's cats follow through
/// CatFollowMouse instead; this serves scene objects that carry a bubble of their own.
class DialogFollowControl : public Cloneable<DialogFollowControl, Behaviour> {
public:
    NodeRef dialog;
    float screenHeight = 0;

    void start() override;
    void update() override;
    void visitRefs(const RefVisitor& visit) override { visit(dialog); }
};

} // namespace purrnal
