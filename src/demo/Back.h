#pragma once

#include "platform/scene/Behaviour.h"

namespace Quillfen {

/// The back button of a demo scene: once active, a click on `back` opens the menu scene "Main".
class Back : public purrnal::Cloneable<Back, purrnal::Behaviour> {
public:
    purrnal::NodeRef back;

    void start() override;
    void visitRefs(const purrnal::RefVisitor& visit) override { visit(back); }

    /// Opens the menu at the end of the frame.
    void goBack();
};

} // namespace Quillfen
