/*
 * Drives the touch dispatcher with scripted presses and checks which listeners fire, in what order
 * and for which finger. The fixture builds a small scene around the dispatcher, note makes
 * listeners that append to calls, and tap sends one press and lift through the harness. Typically
 * a test registers listeners, taps and compares calls as a whole, so an extra event fails just
 * like a missing one. The last test instead steps a mouse service by hand.
 */
#include "input/EasyInput.h"
#include "platform/device/DeviceInput.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

using namespace purrnal;
using namespace Quillfen::Event;

namespace {

// A scene with nothing but the dispatcher, so that every event a test sees comes from its own listeners.
class Dispatcher : public testing::Test {
protected:
    Dispatcher() {
        SceneRegistry scenes;
        scenes.add("Pad", [](Scene& scene, Runtime&) {
            scene.createRoot("Canvas").add<CanvasScaler>();
            scene.createRoot("EasyInput").add<EasyInput>();
        });
        HarnessOptions options;
        options.scene = "Pad";
        h = std::make_unique<Harness>(options, std::move(scenes));
    }
    EasyInput& input() { return *EasyInput::Instance(h->runtime().scene()); }
    // A listener that writes `name` and the finger of the event into the calls.
    TouchAction note(std::string name) {
        // The name is captured by value because the listener outlives this call. It dereferences
        // currentTouch, so it must run where that has been set.
        return [this, name](EventData& data) {
            calls.push_back(name + " " + std::to_string(data.currentTouch->touch.fingerId));
        };
    }
    void tap(int finger) {
        h->runScript("press 500 900 " + std::to_string(finger) + "\nrelease " + std::to_string(finger) +
                     "\n");
    }

    std::unique_ptr<Harness> h;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(Dispatcher, TheFingersOwnListenersRunBeforeTheGlobalOnes) {
    input().AddGlobalListener(TouchType::TouchBegin, note("global"));
    // Registered second yet expected first: the kind of listener sets the order, not the time it
    // was added. Finger 1 has no listener of its own, so its tap reaches just the global one.
    input().AddListener(TouchType::TouchBegin, 0, note("finger"));
    tap(0);
    tap(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"finger 0", "global 0", "global 1"}));
}

TEST_F(Dispatcher, TwoFingerTypesAreRefusedForOneFinger) {
    for (TouchType type : {TouchType::TwoFingerBegin, TouchType::TwoFinger, TouchType::TwoFingerEnd}) {
        testing::internal::CaptureStderr();
        input().AddListener(type, 0, note("refused"));
        input().AddLateUpdateListener(type, 0, note("refused"));
        std::string logged = testing::internal::GetCapturedStderr();
        std::string line =
            std::string(touchTypeName(type)) + " is not support. Use global action to instead.\n";
        EXPECT_EQ(logged, line + line);
    }
    // A real two-finger gesture follows, because the log line alone would not show that the
    // refused listeners were kept out of the lists.
    h->runScript("press 400 900 0\npress 700 900 1\nrelease 1\nrelease 0\n");
    EXPECT_TRUE(calls.empty());
}

TEST_F(Dispatcher, ASceneUnloadEmptiesTheGlobalListsOnly) {
    input().AddGlobalListener(TouchType::Click, note("global"));
    input().AddListener(TouchType::Click, 0, note("finger"));
    input().OnUnloaded();
    tap(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"finger 0"}));
    input().AddGlobalListener(TouchType::Click, note("again"));
    tap(0);
    // The finger's own listener survived and fires on this tap too, ahead of the global one, so
    // only the last entry is compared.
    EXPECT_EQ(calls.back(), "again 0") << "the emptied type takes new listeners";
}

TEST_F(Dispatcher, TheLatePassKeepsItsOwnTouchState) {
    const TouchData* normal = nullptr;
    const TouchData* late = nullptr;
    input().AddGlobalListener(TouchType::TouchBegin, [&](EventData& data) { normal = data.currentTouch; });
    input().AddGlobalLateUpdateListener(TouchType::TouchBegin,
                                        [&](EventData& data) { late = data.currentTouch; });
    tap(0);
    // Must come before the comparison: if one listener had not run, its null pointer would differ
    // from the other address and EXPECT_NE would pass.
    ASSERT_TRUE(normal && late);
    EXPECT_NE(normal, late);
    // Comparing addresses shows that the late listener got the very entry of the late dictionary,
    // not a copy of it.
    EXPECT_EQ(late, &input().lateEventData().touchDictionary.at(0));
}

TEST_F(Dispatcher, DroppingATypeLeavesOnlyWhatIsAddedAfter) {
    input().AddGlobalListener(TouchType::Click, note("old"));
    input().AddGlobalLateUpdateListener(TouchType::Click, note("old late"));
    input().AddListener(TouchType::Click, 0, note("finger"));
    // This one call has to clear the late global list as well, which is why "old late" is missing
    // from the result. The finger's list needs its own call.
    input().RemoveAllGlobalListener(TouchType::Click);
    input().RemoveAllListener(0, TouchType::Click);
    input().AddGlobalListener(TouchType::Click, note("new"));
    tap(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"new 0"}));
}

TEST_F(Dispatcher, ListenersChangedDuringDispatchKeepTheWalkWhole) {
    // One listener adds another of its type; the next drops the whole type. The added one still hears
    // this event (it joined the walk), the dropped ones hear it too, and from the next event on nobody.
    input().AddGlobalListener(TouchType::Click, [this](EventData& data) {
        note("first")(data);
        // The size is 1 only after the very first call, so the listener is added once and not
        // again on the next tap.
        if (calls.size() == 1)
            input().AddGlobalListener(TouchType::Click, note("added"));
    });
    input().AddGlobalListener(TouchType::Click, [this](EventData& data) {
        note("second")(data);
        input().RemoveAllGlobalListener(TouchType::Click);
    });
    tap(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 0", "second 0", "added 0"}));
    tap(0);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Dispatcher, FingerIdsThatJumpAreRecordedAndMovesWithoutABeginIgnored) {
    // A bare EventData has seen no touch begin, so an update or an end for finger 57 finds nothing
    // to act on and currentTouch stays null.
    EventData data;
    Touch stray;
    stray.fingerId = 57;
    EXPECT_FALSE(data.UpdateTouch(stray));
    EXPECT_FALSE(data.EndTouch(stray, 1));
    EXPECT_EQ(data.currentTouch, nullptr);
    input().AddGlobalListener(TouchType::Click, note("click"));
    tap(57);
    EXPECT_EQ(calls, (std::vector<std::string>{"click 57"}));
    // The entry outlives the lift and is just marked inactive; at would throw if it had been
    // erased.
    EXPECT_FALSE(input().eventData().touchDictionary.at(57).isActive);
}

TEST_F(Dispatcher, TheInstanceIsTheScenesOwnAndGoesWithIt) {
    Scene& scene = h->runtime().scene();
    EasyInput* instance = EasyInput::Instance(scene);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance, scene.find("EasyInput")->get<EasyInput>());
    scene.destroy(*scene.find("EasyInput"));
    // A frame runs before the lookup, so the test does not ask for the instance to be gone the
    // moment destroy returns.
    h->frames(1);
    EXPECT_EQ(EasyInput::Instance(scene), nullptr);
    Scene bare("bare");
    EXPECT_EQ(EasyInput::Instance(bare), nullptr);
}

TEST_F(Dispatcher, TheMouseServiceMakesFingersOfTheTwoButtons) {
    TouchActionTable global, globalLate;
    FingerTouchActionTable perFinger, perFingerLate;
    EventData data, lateData;
    // The service works on tables and touch states local to this test, apart from those of the
    // scene's dispatcher. They are declared first and so outlive it.
    StandardInputService mouse(h->runtime().scene(), global, globalLate, perFinger, perFingerLate, data,
                               lateData);
    for (TouchType type : {TouchType::TouchBegin, TouchType::Click})
        global[type] = std::make_shared<std::vector<TouchAction>>(1, note(std::string(touchTypeName(type))));
    DeviceInput& device = h->runtime().input();
    auto frame = [&] {
        // The harness frame runs before the service reads the device. Calling this after each
        // change keeps two changes from falling into one update.
        h->frames(1);
        mouse.OnUpdate();
    };
    device.press(0, {100, 100});
    frame();
    device.secondaryButton(true);
    frame();
    device.move(0, {400, 100});
    frame();
    EXPECT_EQ(data.GetTouchData(0)->touch.position.x, 400) << "button 0 follows the pointer";
    EXPECT_EQ(data.GetTouchData(1)->touch.position.x, 100) << "button 1 stays where it went down";
    // Both lift at the pointer: back where they went down, both click.
    device.move(0, {100, 100});
    frame();
    // The second button lifts a frame earlier, which puts Click 1 ahead of Click 0. Finger 0 went
    // 300 pixels away and came back, so the place of the lift decides, not the path.
    device.secondaryButton(false);
    frame();
    device.release(0, {100, 100});
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"TouchBegin 0", "TouchBegin 1", "Click 1", "Click 0"}));
}
