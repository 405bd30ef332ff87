#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace purrnal {

namespace {

constexpr float tau = 2 * std::numbers::pi_v<float>;

float smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Cosine interpolation from a to b as x goes from 0 to 1.
float glide(float a, float b, float x) {
    float t = (1 - std::cos(std::clamp(x, 0.f, 1.f) * std::numbers::pi_v<float>)) / 2;
    return a + (b - a) * t;
}

// A repeatable noise source; each sound has its own.
struct Noise {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.f;
    }
};

std::vector<float> render(float seconds, int rate, const std::function<float(float)>& sample) {
    size_t count = static_cast<size_t>(seconds * static_cast<float>(rate));
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = sample(static_cast<float>(i) / static_cast<float>(rate));
    return out;
}

// Softens the first and last 3 ms so no sound starts or stops with a click, then scales to a peak.
void finish(std::vector<float>& s, float peak, int rate) {
    size_t edge = std::min(s.size() / 2, static_cast<size_t>(rate * 3 / 1000));
    for (size_t i = 0; i < edge; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(edge);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
    float high = 0;
    for (float v : s)
        high = std::max(high, std::fabs(v));
    for (float& v : s)
        v = high > 0 ? v * peak / high : 0.f;
}

// A kitten's "mi-a-ow": the pitch rises from 600 to 900 Hz and falls to 500 Hz while two formants open
// from "i" to "a" and close to "ow"; the voice is a stack of harmonics weighted by the formants.
std::vector<float> meow(int rate) {
    constexpr float length = 0.55f, peakAt = 0.18f;
    constexpr int harmonics = 14;
    float phase[harmonics] = {};
    float dt = 1.f / static_cast<float>(rate);
    auto s = render(length, rate, [&](float t) {
        float f0 =
            t < peakAt ? glide(600, 900, t / peakAt) : glide(900, 500, (t - peakAt) / (length - peakAt));
        f0 *= 1 + 0.012f * std::sin(tau * 6.f * t);
        float openness = t < peakAt ? t / peakAt : 1 - (t - peakAt) / (length - peakAt);
        float f1 = 500 + 500 * openness, f2 = 1200 + 1100 * openness;
        float v = 0;
        for (int k = 0; k < harmonics; ++k) {
            float f = f0 * static_cast<float>(k + 1);
            phase[k] += tau * f * dt;
            float weight = 0.35f / static_cast<float>(k + 1) + std::exp(-std::pow((f - f1) / 350.f, 2.f)) +
                           0.6f * std::exp(-std::pow((f - f2) / 500.f, 2.f));
            v += weight * std::sin(phase[k]);
        }
        float envelope = smoothstep(0, 0.05f, t) * (1 - smoothstep(length - 0.2f, length, t));
        return v * envelope;
    });
    finish(s, 0.6f, rate);
    return s;
}

std::vector<float> click(int rate) {
    Noise noise{17};
    auto s = render(0.03f, rate, [&](float t) {
        return (std::sin(tau * 2200 * t) + 0.6f * noise.next()) * std::exp(-t / 0.004f);
    });
    finish(s, 0.5f, rate);
    return s;
}

// A soft two-note bell: FM tones whose brightness fades faster than their loudness.
std::vector<float> chime(int rate) {
    auto bell = [](float f, float t) {
        if (t < 0)
            return 0.f;
        float index = 2.f * std::exp(-t / 0.3f);
        return std::sin(tau * f * t + index * std::sin(tau * 2 * f * t)) * std::exp(-t / 0.45f);
    };
    auto s = render(1.3f, rate, [&](float t) { return bell(1046.5f, t) + 0.8f * bell(1318.5f, t - 0.12f); });
    finish(s, 0.45f, rate);
    return s;
}

std::vector<float> pop(int rate) {
    float phase = 0, dt = 1.f / static_cast<float>(rate);
    auto s = render(0.09f, rate, [&](float t) {
        phase += tau * 300 * std::pow(3.f, t / 0.09f) * dt;
        return std::sin(phase) * smoothstep(0, 0.004f, t) * std::exp(-t / 0.025f);
    });
    finish(s, 0.6f, rate);
    return s;
}

// A purr: a low buzz pulsing 25 times a second, louder breathing out than in.
std::vector<float> purr(int rate) {
    Noise noise{29};
    auto s = render(1.6f, rate, [&](float t) {
        float buzz = 0;
        for (int k = 1; k <= 8; ++k)
            buzz += std::sin(tau * 55.f * static_cast<float>(k) * t) / static_cast<float>(k);
        float pulse = std::pow(std::sin(std::numbers::pi_v<float> * 25.f * t), 2.f);
        float breath = 0.65f + 0.35f * std::sin(tau * t / 0.8f);
        float envelope = smoothstep(0, 0.12f, t) * (1 - smoothstep(1.45f, 1.6f, t));
        return (buzz + 0.3f * noise.next()) * pulse * breath * envelope;
    });
    finish(s, 0.4f, rate);
    return s;
}

std::vector<float> tick(int rate) {
    auto s = render(0.02f, rate, [](float t) {
        return std::sin(tau * 3200 * t) * smoothstep(0, 0.001f, t) * std::exp(-t / 0.005f);
    });
    finish(s, 0.35f, rate);
    return s;
}

// A struck bar: inharmonic partials, the higher ones dying first.
std::vector<float> ding(int rate) {
    auto s = render(1.5f, rate, [](float t) {
        return (std::sin(tau * 1568 * t) * std::exp(-t / 0.6f) +
                0.4f * std::sin(tau * 1568 * 2.76f * t) * std::exp(-t / 0.25f) +
                0.15f * std::sin(tau * 1568 * 5.4f * t) * std::exp(-t / 0.1f)) *
               smoothstep(0, 0.003f, t);
    });
    finish(s, 0.5f, rate);
    return s;
}

} // namespace

const std::vector<std::string_view>& soundNames() {
    static const std::vector<std::string_view> names = {"meow", "click", "chime", "pop",
                                                        "purr", "tick",  "ding"};
    return names;
}

std::vector<float> synthesiseSound(std::string_view name, int sampleRate) {
    if (sampleRate <= 0)
        return {};
    if (name == "meow")
        return meow(sampleRate);
    if (name == "click")
        return click(sampleRate);
    if (name == "chime")
        return chime(sampleRate);
    if (name == "pop")
        return pop(sampleRate);
    if (name == "purr")
        return purr(sampleRate);
    if (name == "tick")
        return tick(sampleRate);
    if (name == "ding")
        return ding(sampleRate);
    return {};
}

} // namespace purrnal
