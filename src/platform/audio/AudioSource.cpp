/*
 * Looks up the scene's Audio service at each play, so it keeps no pointer.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/scene/Scene.h"

namespace purrnal {

void AudioSource::play() const {
    if (Audio* audio = node().scene().services().find<Audio>())
        audio->play(clip, m_volume);
}

} // namespace purrnal
