// Per-frame cost of the scheduler, the routines and the tweens: it should follow what is due or running
// in the frame, not how much is queued for later.

#include "platform/scene/Scene.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Routines.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Tweens.h"
#include "platform/ui/FadeGroup.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace purrnal;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kFarFuture = 1e6;

// Owners spread over many nodes, as calls of many cats would be.
std::vector<NodeRef> makeOwners(Scene& scene, int count) {
    Node& root = scene.createRoot("owners");
    std::vector<NodeRef> owners;
    for (int i = 0; i < count; ++i)
        owners.push_back(&root.addChild("owner"));
    return owners;
}

void queueFarCalls(Scheduler& scheduler, const std::vector<NodeRef>& owners, int count) {
    for (int i = 0; i < count; ++i)
        scheduler.after(owners[static_cast<size_t>(i) % owners.size()], kFarFuture + i, [] {});
}

// Ten repeating calls due every frame, beside range(0) far-future delayed calls.
void BM_SchedulerFrame(benchmark::State& state) {
    Scene scene("bench");
    auto owners = makeOwners(scene, 100);
    FrameClock clock;
    Scheduler scheduler(clock);
    queueFarCalls(scheduler, owners, static_cast<int>(state.range(0)));
    int64_t made = 0;
    for (int i = 0; i < 10; ++i)
        scheduler.every(owners[static_cast<size_t>(i)], 0, kFrame, [&made] { ++made; });
    for (auto _ : state) {
        clock.advance(kFrame, kFrame);
        scheduler.runDue();
    }
    state.counters["calls/frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SchedulerFrame)->Arg(0)->Arg(10'000)->Arg(100'000);

// Ten one-shot calls due every frame, each scheduling its successor: slots and functions are recycled.
void BM_SchedulerDelayedChainFrame(benchmark::State& state) {
    Scene scene("bench");
    auto owners = makeOwners(scene, 100);
    FrameClock clock;
    Scheduler scheduler(clock);
    queueFarCalls(scheduler, owners, static_cast<int>(state.range(0)));
    struct Chain {
        Scheduler* scheduler;
        NodeRef owner;
        void operator()() const { scheduler->after(owner, kFrame, *this); }
    };
    for (int i = 0; i < 10; ++i)
        scheduler.after(owners[static_cast<size_t>(i)], 0, Chain{&scheduler, owners[static_cast<size_t>(i)]});
    for (auto _ : state) {
        clock.advance(kFrame, kFrame);
        scheduler.runDue();
    }
}
BENCHMARK(BM_SchedulerDelayedChainFrame)->Arg(0)->Arg(10'000);

// range(0) fades running, beside range(1) pending delayed calls; a frame runs the scheduler and the tweens.
void BM_TweensFrame(benchmark::State& state) {
    Scene scene("bench");
    auto owners = makeOwners(scene, 100);
    Node& groups = scene.createRoot("groups");
    FrameClock clock;
    Scheduler scheduler(clock);
    Tweens tweens(clock);
    queueFarCalls(scheduler, owners, static_cast<int>(state.range(1)));
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto& group = groups.addChild("bubble").add<FadeGroup>();
        tweens.fadeAlpha(group, 0, kFarFuture);
    }
    for (auto _ : state) {
        clock.advance(kFrame, kFrame);
        scheduler.runDue();
        tweens.advance();
    }
}
BENCHMARK(BM_TweensFrame)->Args({10, 0})->Args({10, 10'000})->Args({1000, 0});

// Ten routines resuming every frame, beside range(0) routines waiting far ahead.
void BM_RoutinesFrame(benchmark::State& state) {
    Scene scene("bench");
    auto owners = makeOwners(scene, 100);
    FrameClock clock;
    Routines routines(clock);
    auto waitsLong = []() -> Routine { co_await waitSeconds(kFarFuture); };
    auto everyFrame = []() -> Routine {
        for (;;)
            co_await nextFrame();
    };
    for (int64_t i = 0; i < state.range(0); ++i)
        routines.start(owners[static_cast<size_t>(i) % owners.size()], waitsLong());
    for (size_t i = 0; i < 10; ++i)
        routines.start(owners[i], everyFrame());
    for (auto _ : state) {
        clock.advance(kFrame, kFrame);
        routines.resumeDue();
    }
}
BENCHMARK(BM_RoutinesFrame)->Arg(0)->Arg(10'000);

} // namespace
