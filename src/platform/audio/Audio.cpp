/*
 * Turns the synthesised mono sounds into SDL_mixer chunks once, when the device opens, then plays
 * them by name on a fixed pool of mixer channels. The open flag separates the two modes: without a
 * device no clips are built, and playing only counts the request. The loudness of a channel is its
 * own remembered volume times the master, so either can change without losing the other.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/SoundSynth.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace purrnal {

namespace {

constexpr int channels = 16;

} // namespace

Audio::Audio(AudioOutput output) {
    if (output == AudioOutput::Silent) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); running silently\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); running silently\n", Mix_GetError());
        // Undoes the successful subsystem init, because the destructor returns early while m_open
        // is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    int rate = 44100, outChannels = 2;
    Uint16 format = AUDIO_S16SYS;
    // The clips must match what the device really runs at, so rate and channel count are read back
    // before synthesis.
    Mix_QuerySpec(&rate, &format, &outChannels);
    Mix_AllocateChannels(channels);
    m_channelVolume.assign(channels, 1.f);
    for (std::string_view name : soundNames()) {
        std::vector<float> mono = synthesiseSound(name, rate);
        Clip clip;
        clip.samples.reserve(mono.size() * static_cast<size_t>(outChannels));
        for (float v : mono) {
            auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
            // Repeats the mono sample once per output channel, giving interleaved frames: in
            // stereo, 0.5 becomes 16384, 16384.
            clip.samples.insert(clip.samples.end(), static_cast<size_t>(outChannels), s);
        }
        // The chunk only points at the samples; the clip keeps them for the chunk's life.
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                       static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
        // Moving the vector keeps its buffer in place, so the chunk's pointer stays valid; a copy
        // would break it.
        m_clips.emplace(std::string(name), std::move(clip));
    }
}

Audio::~Audio() {
    if (!m_open)
        return;
    // Playback stops before the chunks are freed, and they are freed before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : m_clips)
        Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::play(std::string_view clip, float volume) {
    auto counted = m_plays.find(clip);
    if (counted == m_plays.end())
        counted = m_plays.emplace(std::string(clip), 0).first;
    ++counted->second;
    if (!m_open)
        return;
    auto it = m_clips.find(clip);
    if (it == m_clips.end() || !it->second.chunk)
        return;
    // -1 asks for any free channel; when all 16 are busy the result is negative and the sound is
    // dropped.
    int channel = Mix_PlayChannel(-1, it->second.chunk, 0);
    if (channel < 0 || channel >= static_cast<int>(m_channelVolume.size()))
        return;
    m_channelVolume[static_cast<size_t>(channel)] = std::clamp(volume, 0.f, 1.f);
    applyVolume(channel);
}

void Audio::setMasterVolume(float volume) {
    m_master = std::clamp(volume, 0.f, 1.f);
    if (!m_open)
        return;
    for (int channel = 0; channel < static_cast<int>(m_channelVolume.size()); ++channel)
        applyVolume(channel);
}

void Audio::applyVolume(int channel) {
    float v = m_channelVolume[static_cast<size_t>(channel)] * m_master;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

size_t Audio::playCount(std::string_view clip) const {
    auto it = m_plays.find(clip);
    return it == m_plays.end() ? 0 : it->second;
}

} // namespace purrnal
