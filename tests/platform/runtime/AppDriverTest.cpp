/*
 * Drives a small made-up scene as a person would, by taps, typing, drags and script lines, and
 * checks what the scene saw and what the driver refuses. buildProbeScene lays out the controls and
 * wires some of them to a Probe on the canvas; a Harness starts a runtime on that scene, and
 * probeOf() reads the counts back. A new Harness starts those counts afresh. The Runtime tests use
 * the same scene to fix when delayed calls, destroys and scene changes take effect within a frame.
 */
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreError.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace purrnal;

namespace {

// Counts what a screen of the app would see: clicks, frames, pauses and the value of a field.
class Probe : public Cloneable<Probe, Behaviour> {
public:
    int clicks = 0;
    int updates = 0;
    std::vector<bool> pauses;
    std::string typed;
    void update() override { ++updates; }
    void onPause(bool paused) override { pauses.push_back(paused); }
};

// The position is relative to the parent and y points up, so with the canvas centre as origin {0,
// 500} lies 500 units above the middle. The node is returned so that callers can add the control's
// own behaviour to it.
Node& addControl(Node& parent, const char* name, Vec2 size, Vec3 at) {
    Node& node = parent.addChild(name);
    node.add<UiRect>(size);
    node.add<Image>();
    node.setLocalPosition(at);
    return node;
}

void buildProbeScene(Scene& scene, Runtime&) {
    Node& canvas = scene.createRoot("Canvas");
    // The test screen is 1920 pixels high, so one canvas unit is one pixel and the tests can
    // reckon in either.
    canvas.add<CanvasScaler>().unitsHigh = 1920;
    Probe& probe = canvas.add<Probe>();
    Node& hello = addControl(canvas, "Hello", {200, 100}, {0, 500, 0});
    Button& button = hello.add<Button>();
    button.action = "sayHello";
    button.onClick = [&probe] { ++probe.clicks; };
    Node& caption = hello.addChild("Text");
    caption.add<UiRect>(Vec2{200, 100});
    caption.add<Text>("你好");
    addControl(canvas, "Hidden", {200, 100}, {0, 0, 0}).add<Button>();
    canvas.find("Hidden")->setActive(false);
    addControl(canvas, "Under", {200, 100}, {0, -300, 0}).add<Button>();
    // Added after Under at the same place and larger, so it lies on top and covers the point where
    // that button would be tapped.
    addControl(canvas, "Cover", {400, 400}, {0, -300, 0});
    Node& field = addControl(canvas, "inpuEmotion", {400, 100}, {0, 200, 0});
    field.addChild("Text").add<Text>();
    field.add<InputField>().onValueChanged = [&probe](const std::string& t) { probe.typed = t; };
    addControl(canvas, "emotionLevelSlider", {400, 60}, {0, -700, 0}).add<Slider>().setRange(1, 5, true);
}

HarnessOptions probeOptions() {
    HarnessOptions options;
    options.scene = "Probe";
    return options;
}

SceneRegistry probeScenes() {
    SceneRegistry scenes;
    scenes.add("Probe", buildProbeScene);
    return scenes;
}

// Looks the probe up anew each time, because a restart builds a new scene and a kept reference
// would then dangle.
Probe& probeOf(Harness& h) {
    return *h.node("Canvas").get<Probe>();
}

} // namespace

TEST(AppDriver, TapsControlsByNamePathAndAction) {
    Harness h(probeOptions(), probeScenes());
    h.tap("Hello");
    h.tap("@sayHello");
    // The caption has no button of its own; the press reaches the one on its parent.
    h.tap("Hello/Text");
    EXPECT_EQ(probeOf(h).clicks, 3);
}

TEST(AppDriver, RefusesStepsThatCannotBeDone) {
    Harness h(probeOptions(), probeScenes());
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"Nobody", "no control named \"Nobody\""},
        {"Hidden", "\"Hidden\" is hidden"},
        {"Under", "\"Under\" is covered by \"Cover\""},
        {"@nothing", "no control named \"@nothing\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(h.tryTap(c.name), c.reason);
    EXPECT_EQ(probeOf(h).clicks, 0);
}

TEST(AppDriver, TapIfShownTapsOnlyWhatAPersonCouldTap) {
    Harness h(probeOptions(), probeScenes());
    std::string error;
    EXPECT_TRUE(h.driver().runScript("tap? Hello\ntap? Hidden\ntap? Under\n", error)) << error;
    EXPECT_EQ(probeOf(h).clicks, 1);
    EXPECT_FALSE(h.driver().runScript("tap? Helo\n", error)) << "a misspelt name is still an error";
    EXPECT_EQ(error, "line 1: no control named \"Helo\"");
}

TEST(AppDriver, AHugeControlNameIsCutInTheMessage) {
    Harness h(probeOptions(), probeScenes());
    std::string reason = h.tryTap(std::string(1 << 20, 'n'));
    EXPECT_LT(reason.size(), 200u);
    // rfind from position 0 can match at the start alone, which makes it a prefix test.
    EXPECT_EQ(reason.rfind("no control named \"nnn", 0), 0u) << reason.substr(0, 100);
}

TEST(AppDriver, TypesIntoFieldsAndSlidesSliders) {
    Harness h(probeOptions(), probeScenes());
    h.type("inpuEmotion", "开心");
    EXPECT_EQ(probeOf(h).typed, "开心");
    EXPECT_EQ(h.text("inpuEmotion/Text"), "开心");
    h.slide("emotionLevelSlider", 4);
    EXPECT_EQ(h.node("emotionLevelSlider").get<Slider>()->value(), 4);
    std::string error;
    // The slider runs from 1 to 5, so 9 is refused rather than clamped.
    EXPECT_FALSE(h.driver().slide("emotionLevelSlider", 9, error));
}

TEST(AppDriver, ScriptErrorsNameTheLine) {
    Harness h(probeOptions(), probeScenes());
    std::string error;
    EXPECT_FALSE(h.driver().runScript("tap Hello\n# a comment\n\ntap Hidden\n", error));
    EXPECT_EQ(error, "line 4: \"Hidden\" is hidden");
    EXPECT_FALSE(h.driver().runScript("wait soon\n", error));
    EXPECT_EQ(error, "line 1: wait needs 1 number(s) (\"wait soon\")");
    EXPECT_FALSE(h.driver().runScript("now yesterday\n", error));
    EXPECT_NE(error.find("line 1: cannot read the date-time"), std::string::npos);
    EXPECT_EQ(probeOf(h).clicks, 1) << "the steps before the failing one were done";
}

TEST(AppDriver, PausedTimePassesWithoutFrames) {
    Harness h(probeOptions(), probeScenes());
    h.frames(2);
    int updates = probeOf(h).updates;
    double real = h.runtime().clock().realTimeSinceStartup();
    DateTime before = h.runtime().now();
    h.runScript("pause\nwait 90\nresume\n");
    // No update may run between pause and resume, yet both the real-time clock and the date-time
    // move on by the 90 seconds waited.
    EXPECT_EQ(probeOf(h).updates, updates);
    EXPECT_EQ(probeOf(h).pauses, (std::vector<bool>{true, false}));
    EXPECT_NEAR(h.runtime().clock().realTimeSinceStartup() - real, 90, 1e-6);
    EXPECT_EQ(secondsBetween(before, h.runtime().now()), 90);
}

TEST(AppDriver, RestartRebuildsTheSceneOnTheSameStore) {
    Harness h(probeOptions(), probeScenes());
    h.store().setInt("Teach", 1);
    h.tap("Hello");
    h.restart();
    EXPECT_EQ(probeOf(h).clicks, 0) << "a new scene";
    EXPECT_EQ(h.store().getInt("Teach"), 1);
}

TEST(AppDriver, ARestartThatCannotReopenTheStoreStopsTheProgramWithoutACrash) {
    TempFolder dir;
    HarnessOptions options = probeOptions();
    options.storePath = dir.file("purrnal.db");
    Harness h(options, probeScenes());
    h.store().setInt("Teach", 1);
    // Another program puts a file of its own where the store was.
    std::filesystem::rename(options.storePath, dir.file("moved.db"));
    // The stream is a temporary, so the file is written out and closed before the restart tries to
    // open it.
    std::ofstream(options.storePath) << "a file that is not a store, long enough to be refused";
    std::string error;
    EXPECT_FALSE(h.driver().restart(error));
    EXPECT_NE(error.find(options.storePath), std::string::npos) << error;
    EXPECT_FALSE(h.runtime().running());
    h.frames(3);
    EXPECT_NE(h.tryTap("Hello").find("the program has stopped: the restart could not reopen the store"),
              std::string::npos);
    EXPECT_FALSE(h.driver().runScript("frames 1\ntap Hello\n", error));
    EXPECT_EQ(error.rfind("line 2: the program has stopped", 0), 0u) << error;
    EXPECT_THROW(h.store(), StoreError);
    EXPECT_EQ(h.tryNode("Hello"), nullptr);
}

TEST(Runtime, DelayedCallsRunBeforeUpdatesAndDestroysWaitForTheFrameEnd) {
    Harness h(probeOptions(), probeScenes());
    Scene& scene = h.runtime().scene();
    Node& hello = h.node("Hello");
    // Follows the node's life: it turns false once the node is gone, while the plain reference
    // hello must not be used then.
    NodeRef ref = &hello;
    int seenUpdates = -1;
    // The third frame reaches the 0.05 seconds. By then two frames have updated, and the call runs
    // ahead of the third update, so it sees before + 2.
    h.runtime().scheduler().after(&hello, 0.05, [&] {
        seenUpdates = probeOf(h).updates;
        scene.destroy(hello);
        EXPECT_TRUE(ref) << "still there until the frame ends";
    });
    int before = probeOf(h).updates;
    h.frames(3);
    EXPECT_EQ(seenUpdates, before + 2) << "due in the third frame, before its updates";
    EXPECT_FALSE(ref);
}

TEST(Runtime, ASceneAskedForDuringAFrameOpensWhenTheFrameEnds) {
    SceneRegistry scenes = probeScenes();
    scenes.add("Other", [](Scene& scene, Runtime&) { scene.createRoot("OtherRoot"); });
    Harness h(probeOptions(), scenes);
    h.runtime().scheduler().after(&h.node("Hello"), 0, [&] {
        EXPECT_TRUE(h.runtime().loadScene("Other"));
        EXPECT_EQ(h.runtime().scene().name(), "Probe") << "not in the middle of the frame";
    });
    h.frames(2);
    EXPECT_EQ(h.runtime().scene().name(), "Other");
    EXPECT_FALSE(h.runtime().loadScene("Nowhere"));
}

TEST(AppDriver, AButtonClicksOnlyWhenTheFingerStaysWithinTheClickDistance) {
    // 420 dots per inch: 16.5 pixels a millimetre. The button is 200 × 100 pixels.
    struct Case {
        const char* steps;
        int clicks;
    };
    // The moves are 33 and 66 pixels, about 2 and 4 millimetres. The button spans 440 to 640, so
    // 606 is still on it: the distance alone cancels the click, and coming back to 540 does not
    // restore it.
    const Case cases[] = {
        {"move 573 460\n", 1},
        {"move 606 460\n", 0},
        {"move 606 460\nmove 540 460\n", 0},
    };
    for (const Case& c : cases) {
        Harness h(probeOptions(), probeScenes());
        Vec2 at = h.driver().screenPointOf(h.node("Hello"));
        // Screen points count down from the top: 960 - 500 = 460, and 540 is the middle of 1080
        // across.
        ASSERT_EQ(at, (Vec2{540, 460}));
        h.runScript(std::string("press 540 460\n") + c.steps + "release\n");
        EXPECT_EQ(probeOf(h).clicks, c.clicks) << c.steps;
    }
    Harness h(probeOptions(), probeScenes());
    Vec2 slider = h.driver().screenPointOf(h.node("emotionLevelSlider"));
    // The slider is 400 wide, so this goes from its left end to its right end, the top of the
    // range.
    h.drag(slider - Vec2{200, 0}, slider + Vec2{200, 0});
    EXPECT_EQ(h.node("emotionLevelSlider").get<Slider>()->value(), 5) << "a slider drag is no click";
}

TEST(AppDriver, ScriptFingersArePressedMovedAndLiftedByNumber) {
    Harness h(probeOptions(), probeScenes());
    std::string error;
    // Finger 3 is lifted again at the end, so no finger is down when the refusals below are tried.
    EXPECT_TRUE(h.driver().runScript("press 100 100 3\nmove 200 200 3 0.5\nrelease 3\n", error)) << error;
    struct Case {
        const char* script;
        const char* error;
    };
    // Numbers are checked before the finger's state: finger 0 is not down either, but its move is
    // refused for the -2.
    const Case cases[] = {
        {"press 100 100 -1\n", "line 1: a finger is a whole number from 0 to 99 (\"press 100 100 -1\")"},
        {"release 1.5\n", "line 1: a finger is a whole number from 0 to 99 (\"release 1.5\")"},
        {"move 1 1 0 -2\n", "line 1: move takes numbers from 0 to 60 (\"move 1 1 0 -2\")"},
        {"press 1 1 2 3\n", "line 1: unexpected \"3\" after the step (\"press 1 1 2 3\")"},
        {"move 1 1 4\n", "line 1: move of finger 4, which is not down"},
        {"release 2\n", "line 1: release of finger 2, which is not down"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(h.driver().runScript(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}
