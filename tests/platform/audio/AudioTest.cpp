/*
 * Checks the synthesised sounds as raw samples and the audio service without a sound device. Each
 * named sound is tested for length, loudness and quiet ends, and the meow also for its pitch at
 * three moments, measured by correlating the samples with a delayed copy of themselves. The last
 * test follows a play request from a scene node's source through the scene's services to the play
 * counters.
 */
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace purrnal {
namespace {

constexpr int rate = 44100;

// The strongest repetition period between 400 and 1200 Hz in 40 ms of sound starting at `at` seconds.
float pitchAt(const std::vector<float>& s, float at) {
    // 40 ms is 1764 samples, and the longest lag reads 110 more, so the sound must last about 43
    // ms beyond `at`. The latest call starts at 0.48 s of a 0.55 s meow, which leaves 70 ms.
    size_t start = static_cast<size_t>(at * rate), length = rate / 25;
    float bestScore = -1e9f, bestHz = 0;
    // Lags run from 36 to 110 samples. A lag of 49 stands for 900 Hz and 50 for 882, so the result
    // moves in steps, well inside the 60 Hz tolerance.
    for (int lag = rate / 1200; lag <= rate / 400; ++lag) {
        float score = 0;
        for (size_t i = start; i < start + length; ++i)
            score += s[i] * s[i + static_cast<size_t>(lag)];
        if (score > bestScore)
            bestScore = score, bestHz = static_cast<float>(rate) / static_cast<float>(lag);
    }
    return bestHz;
}

TEST(SoundSynth, EverySoundIsAudibleWithinRangeAndStartsAndEndsInSilence) {
    for (std::string_view name : soundNames()) {
        std::vector<float> s = synthesiseSound(name, rate);
        // More than 441 samples, or 10 ms; stopping here also keeps front() and back() off an
        // empty sound.
        ASSERT_GT(s.size(), static_cast<size_t>(rate / 100)) << name;
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LE(peak, 1.f) << name;
        EXPECT_LT(std::fabs(s.front()), 0.01f) << name;
        EXPECT_LT(std::fabs(s.back()), 0.01f) << name;
    }
    EXPECT_TRUE(synthesiseSound("bark", rate).empty());
    EXPECT_EQ(synthesiseSound("meow", rate), synthesiseSound("meow", rate));
}

TEST(SoundSynth, MeowRisesFromAbout600To900HzAndFallsToAbout500) {
    std::vector<float> meow = synthesiseSound("meow", rate);
    EXPECT_NEAR(static_cast<float>(meow.size()) / rate, 0.55f, 0.01f);
    EXPECT_NEAR(pitchAt(meow, 0.02f), 620, 60);
    EXPECT_NEAR(pitchAt(meow, 0.16f), 890, 60);
    EXPECT_NEAR(pitchAt(meow, 0.48f), 510, 60);
}

TEST(Audio, SilentAudioCountsPlaysAndSourcesUseTheScenesAudio) {
    Audio audio(AudioOutput::Silent);
    EXPECT_FALSE(audio.hasDevice());
    Scene scene("Sounds");
    Node& node = scene.createRoot("Cat");
    auto& source = node.add<AudioSource>("meow", 3.f);
    EXPECT_EQ(source.volume(), 1.f);
    source.play(); // no Audio service yet: nothing, and no crash
    scene.services().provide(&audio);
    source.play();
    audio.play("click", 0.5f);
    // The count is 1 because the play made before the service was provided is not made up later.
    EXPECT_EQ(audio.playCount("meow"), 1u);
    EXPECT_EQ(audio.playCount("click"), 1u);
    EXPECT_EQ(audio.playCount("ding"), 0u);
    audio.setMasterVolume(1.5f);
    EXPECT_EQ(audio.masterVolume(), 1.f);
}

} // namespace
} // namespace purrnal
