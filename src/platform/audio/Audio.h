#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace purrnal {

/// Whether sounds reach a device: Silent for headless runs and tests, which never open one.
enum class AudioOutput { Device, Silent };

/// The app's sounds through SDL_mixer: every clip of soundNames() synthesised when the device opens,
/// played at a per-play volume times the master volume. Without a device (or when asked to be silent)
/// it plays nothing and says so once on stderr. Owned by the Runtime; main thread only.
class Audio {
public:
    /// Opens the default audio device for AudioOutput::Device; stays silent when there is none.
    explicit Audio(AudioOutput output);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// True when sounds are heard.
    bool hasDevice() const { return m_open; }
    /// Starts a clip at `volume` (0 … 1) × the master volume; unknown names play nothing.
    void play(std::string_view clip, float volume = 1);
    /// The volume every sound is multiplied by (0 … 1); applies to sounds already playing too.
    void setMasterVolume(float volume);
    float masterVolume() const { return m_master; }
    /// How many times a clip was asked to play, heard or not (what a headless test can check).
    size_t playCount(std::string_view clip) const;

private:
    struct Clip {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    void applyVolume(int channel);

    bool m_open = false;
    float m_master = 1;
    std::map<std::string, Clip, std::less<>> m_clips;
    std::map<std::string, size_t, std::less<>> m_plays;
    std::vector<float> m_channelVolume;
};

} // namespace purrnal
