#pragma once

#include "platform/scene/Component.h"

namespace purrnal {

/// Sits on a screen cat's speech bubble and links it to the cat's button.
class DialogContro : public Cloneable<DialogContro> {
public:
    NodeRef CatButton;

    void visitRefs(const RefVisitor& visit) override { visit(CatButton); }
};

} // namespace purrnal
