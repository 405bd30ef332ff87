#pragma once

#include "platform/scene/Behaviour.h"

namespace purrnal {

/// Sits on a rising heart of the cat panel and removes it 4 s after it first shows.
class LoveControl : public Cloneable<LoveControl, Behaviour> {
public:
    void start() override;
};

} // namespace purrnal
