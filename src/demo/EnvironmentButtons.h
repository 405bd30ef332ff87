#pragma once

#include "platform/scene/Behaviour.h"

namespace Quillfen {

/// Plays its node's animation (SquashAnimation) when its child "Button" is clicked.
class EnvironmentButtons : public purrnal::Cloneable<EnvironmentButtons, purrnal::Behaviour> {
public:
    void awake() override;
};

} // namespace Quillfen
