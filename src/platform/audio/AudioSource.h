#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace purrnal {

/// A sound a node can play: a clip name of the Audio service and its own volume (0 … 1), which the
/// settings set per source; the Audio's master volume applies on top.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clipName, float volume = 1) : clip(std::move(clipName)) {
        setVolume(volume);
    }

    std::string clip;

    float volume() const { return m_volume; }
    /// Clamped to 0 … 1.
    void setVolume(float volume) { m_volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
    /// Plays the clip through the scene's Audio service; nothing when the scene has none.
    void play() const;

private:
    float m_volume = 1;
};

} // namespace purrnal
