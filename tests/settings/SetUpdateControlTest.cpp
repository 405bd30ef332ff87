/*
 * Plays through the settings page as a user would, with drags, taps and typing, and compares the
 * stored values with what is shown and heard. The fixture opens the page before each test, and the
 * harness gives access to nodes, store and audio. A setting is followed along its whole path: the
 * tap, the key in the store, the picture or colour on screen and, after a restart, the value read
 * back. Waits between gestures are part of the sequence, since a page drag is held back shortly
 * after a release.
 */
#include "settings/SetUpdateControl.h"
#include "mainscreen/MainControl.h"
#include "platform/audio/Audio.h"
#include "platform/device/UrlOpener.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

class SettingsPage : public testing::Test {
protected:
    // The harness is a member and so is ready before this body runs, although it is declared
    // further down.
    SettingsPage() { openSettings(); }
    void openSettings() {
        h.drag({900, 960}, {100, 960});
        h.wait(0.3);
        h.tap("@openSettingsTab");
    }
    // Counts the bars' own active flags, so the result does not depend on whether the page around
    // them is visible.
    int barsShown() {
        int shown = 0;
        for (int i = 0; i < 7; ++i)
            shown += h.node("MusicItem" + std::to_string(i)).activeSelf() ? 1 : 0;
        return shown;
    }
    std::string picture(const char* name) { return h.node(name).get<Image>()->picture; }
    // Unlike activeSelf(), this is also false when a parent is hidden.
    bool shown(const char* name) { return h.node(name).activeInHierarchy(); }
    // Looked up on each call and not kept, so that tests can use it on both sides of a restart.
    MainControl& main() { return *MainControl::of(h.runtime().scene()); }

    Harness h;
};

} // namespace

TEST_F(SettingsPage, FirstStartStoresTheDefaultsAndPlaysAtStepFour) {
    EXPECT_EQ(h.store().getInt("BackgroundChange"), 1);
    EXPECT_EQ(h.store().getInt("volume"), 4);
    EXPECT_EQ(h.store().getInt("CatTanTan"), 1);
    EXPECT_EQ(barsShown(), 4);
    EXPECT_EQ(h.text("volumeText"), "4");
    // Loudness is not the step divided by seven, which would give 0.571 here. Only the ends, 0 and
    // 7, map to plain 0 and 1.
    EXPECT_FLOAT_EQ(h.runtime().audio().masterVolume(), 0.56f);
    EXPECT_EQ(picture("BackgroundButtondown"), "ui-switch-on");
    EXPECT_EQ(picture("ChangeTan"), "ui-switch-on");
    EXPECT_FALSE(shown("ChangeBackgroundButton"));
}

TEST_F(SettingsPage, VolumeStepsStopAtSilenceAndAtFull) {
    // Three of the five taps lead from 4 to 7 and two push against the end. The nine taps down
    // likewise have two to spare.
    for (int i = 0; i < 5; ++i)
        h.tap("@MusicAdd");
    EXPECT_EQ(h.store().getInt("volume"), 7);
    EXPECT_EQ(barsShown(), 7);
    EXPECT_FLOAT_EQ(h.runtime().audio().masterVolume(), 1);
    for (int i = 0; i < 9; ++i)
        h.tap("@MusicNevigate");
    EXPECT_EQ(h.store().getInt("volume"), 0);
    EXPECT_EQ(barsShown(), 0);
    EXPECT_FLOAT_EQ(h.runtime().audio().masterVolume(), 0);

    // A step from a damaged store shows and plays as the nearest end.
    h.store().setInt("volume", 40);
    // The value was written behind the page's back, so a restart is what makes the page and the
    // audio read it.
    h.restart();
    EXPECT_FLOAT_EQ(h.runtime().audio().masterVolume(), 1);
    EXPECT_EQ(h.text("volumeText"), "7");
}

TEST_F(SettingsPage, AFixedColourIsStoredAppliedAndItsChoicesHoldThePageUntilClosed) {
    h.tap("@BackgroundButtondown");
    EXPECT_EQ(h.store().getInt("BackgroundChange"), 0);
    EXPECT_EQ(picture("BackgroundButtondown"), "ui-switch-off");
    h.tap("@openColorChoices");
    EXPECT_TRUE(shown("ColorsCanvas"));
    h.tap("Colors3");
    EXPECT_EQ(h.store().getInt("Background"), 3);
    // The number in the choice's name is the stored number and also the index into this array.
    const Color chosen = main().screenColors[3];
    EXPECT_EQ(h.node("SetUpdateCanvas").get<Image>()->color, chosen);
    EXPECT_EQ(main().mainCamera.get()->get<Camera>()->background, chosen);
    EXPECT_TRUE(h.node("Colors3/Selected").activeSelf());

    h.wait(0.3);                    // a release holds page drags back for 0.2 s
    h.drag({100, 960}, {900, 960}); // a swipe over the open choices is theirs
    h.wait(0.3);
    // The swipe would have led back to page 0, but the open choices keep the page where it is.
    EXPECT_EQ(main().nowMainPage, 1);
    EXPECT_TRUE(h.node("ColorsCanvas").activeSelf());
    h.tap("@colorsHide");
    h.wait(0.3);
    h.drag({100, 960}, {900, 960}); // back home
    h.wait(0.3);
    EXPECT_EQ(main().nowMainPage, 0);
    // Reads the choices' own flag: they have been closed themselves and are not merely hidden
    // along with the page.
    EXPECT_FALSE(h.node("ColorsCanvas").activeSelf());
    h.restart();
    EXPECT_EQ(h.node("SetUpdateCanvas").get<Image>()->color, chosen);

    openSettings();
    h.tap("@BackgroundButtondown");
    EXPECT_EQ(h.store().getInt("BackgroundChange"), 1);
    EXPECT_FALSE(shown("ChangeBackgroundButton"));
    // Switching back on drops the chosen colour at once, without a restart.
    EXPECT_EQ(h.node("SetUpdateCanvas").get<Image>()->color, main().screenColors[0]); // no cat: unhappy
}

TEST_F(SettingsPage, BounceTakesEffectAtTheNextStart) {
    h.tap("@ChangeTan");
    EXPECT_EQ(h.store().getInt("CatTanTan"), 0);
    EXPECT_EQ(picture("ChangeTan"), "ui-switch-off");
    // The tap changes the store and the picture, while the running game keeps the flag it started
    // with.
    EXPECT_FALSE(main().Notan);
    h.restart();
    EXPECT_TRUE(main().Notan);
    EXPECT_EQ(picture("ChangeTan"), "ui-switch-off");
}

TEST_F(SettingsPage, TheNameIsStoredExactlyOnEndOfEditAndShownAgain) {
    // Markup, accents and an emoji in one name show that it is stored unaltered, neither parsed
    // nor shortened.
    const std::string name = "<color=#FF0000>小明</color> Ünïcødé 🐱";
    h.type("nameInput", name);
    // Typing alone does not write the name. It is saved when the edit ends.
    EXPECT_EQ(h.store().getString("PlayerName"), "");
    h.submit("nameInput");
    EXPECT_EQ(h.store().getString("PlayerName"), name);
    h.restart();
    EXPECT_EQ(h.node("nameInput").get<InputField>()->text(), name);
}

TEST_F(SettingsPage, TheMakersButtonOpensOnlyAWebAddressElseTheAboutCard) {
    std::vector<std::string> opened;
    // Stands in for launching a browser: it records the last argument, the address, and reports
    // success.
    UrlOpener opener([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    h.runtime().scene().services().provide(&opener);

    h.tap("@gotoMirelo");
    EXPECT_TRUE(shown("AboutCanvas"));
    EXPECT_NE(h.text("aboutText").find(PURRNAL_VERSION), std::string::npos);
    h.tap("@closeAbout");
    EXPECT_FALSE(shown("AboutCanvas"));

    h.store().setString(SetUpdateControl::MakersPageKey, "file:///etc/passwd");
    h.tap("@gotoMirelo");
    EXPECT_TRUE(shown("AboutCanvas"));
    h.tap("@closeAbout");
    // Covers both taps so far, the one with no address set and the one with a file address. Each
    // led to the card instead.
    EXPECT_TRUE(opened.empty());

    h.store().setString(SetUpdateControl::MakersPageKey, "https://purrnal.example/about");
    h.tap("@gotoMirelo");
    EXPECT_FALSE(shown("AboutCanvas"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://purrnal.example/about"});
}
