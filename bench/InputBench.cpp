// Per-frame cost of the touch toolkit: reading the fingers, recognising their gestures and calling the
// listeners of both passes. Every spring mesh of a scene listens to TouchBegin, Touch and TouchEnd.

#include "input/EasyInput.h"
#include "platform/device/DeviceInput.h"
#include "platform/scene/Scene.h"
#include "platform/time/FrameClock.h"

#include <benchmark/benchmark.h>

using namespace purrnal;
using namespace Quillfen::Event;

namespace {

constexpr double kFrame = 1.0 / 60;

// range(0) listeners of each of the three types in each pass, with range(1) fingers moving.
void BM_EasyInputFrame(benchmark::State& state) {
    Scene scene("bench");
    DeviceInput device;
    FrameClock clock;
    scene.services().provide(&device);
    scene.services().provide(&clock);
    EasyInput& input = scene.createRoot("EasyInput").add<EasyInput>();
    int64_t heard = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        for (TouchType type : {TouchType::TouchBegin, TouchType::Touch, TouchType::TouchEnd}) {
            input.AddGlobalListener(type, [&heard](EventData&) { ++heard; });
            input.AddGlobalLateUpdateListener(type, [&heard](EventData&) { ++heard; });
        }
    }
    const int fingers = static_cast<int>(state.range(1));
    for (int f = 0; f < fingers; ++f)
        device.press(f, {100.f + 80.f * static_cast<float>(f), 900});
    float y = 900;
    for (auto _ : state) {
        y = y > 1500 ? 900 : y + 3;
        for (int f = 0; f < fingers; ++f)
            device.move(f, {100.f + 80.f * static_cast<float>(f), y});
        clock.advance(kFrame, kFrame);
        device.beginFrame(static_cast<float>(kFrame));
        input.update();
        input.lateUpdate();
    }
    state.counters["calls/frame"] = static_cast<double>(heard) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EasyInputFrame)->Args({3, 1})->Args({3, 10})->Args({100, 10})->Unit(benchmark::kMicrosecond);

} // namespace
