#pragma once

#include "platform/scene/Behaviour.h"

namespace purrnal {

/// The settings panel. For now it only sets the defaults the rest of the diary reads: the background
/// follows the mood of the cats unless the user fixes a colour.
class SetUpdateControl : public Cloneable<SetUpdateControl, Behaviour> {
public:
    void awake() override;
};

} // namespace purrnal
