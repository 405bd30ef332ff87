#pragma once

#include "platform/scene/Behaviour.h"

namespace Quillfen {

/// A short squash-and-stretch hop of its node, played on demand; the node returns to its own scale.
class SquashAnimation : public purrnal::Cloneable<SquashAnimation, purrnal::Behaviour> {
public:
    /// Seconds one hop takes.
    float duration = 0.6f;

    /// Starts the hop again from the beginning.
    void play();
    bool isPlaying() const { return m_playing; }
    void update() override;

private:
    bool m_playing = false;
    float m_elapsed = 0;
    purrnal::Vec3 m_restScale{1, 1, 1};
    purrnal::Vec3 m_restPosition;
};

} // namespace Quillfen
