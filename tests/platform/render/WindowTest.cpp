/*
 * Pushes made-up SDL events and checks what the window's event pump makes of them. Each test
 * queues events with push(), then pump() hands them on to DeviceInput or to the focused field, and
 * the test reads the outcome from the frame's state, the pause and resume requests or the field.
 * The return value of pump() tells whether the program should go on.
 */
#include "platform/render/Window.h"

#include "platform/device/DeviceInput.h"
#include "platform/scene/Scene.h"
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace purrnal {
namespace {

// The event pump on SDL's dummy video driver: events are pushed as the system would send them.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver's name when its video part starts, so this has to come before the
        // window is opened.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = Window::open({}, error);
        ASSERT_TRUE(window) << error;
        input.setScreen(window->logicalSize(), 420);
    }
    // SDL copies the event into its queue, so tests may change one struct and push it again.
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    bool pump() {
        return window->pumpEvents(input, 1.f / 60,
                                  [this] { return field && field->focused() ? field : nullptr; });
    }

    std::unique_ptr<Window> window;
    DeviceInput input;
    // Points into a scene that the test itself owns, so nothing may pump after that scene is gone.
    // While it is null or unfocused the pump gets no field.
    InputField* field = nullptr;
};

TEST_F(WindowTest, EachTouchIsOneFingerFromZeroAndTheMouseCopyOfATouchIsIgnored) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 777;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    push(finger);
    finger.tfinger.fingerId = 778;
    push(finger);
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    push(copy);
    ASSERT_TRUE(pump());
    const DeviceState& state = input.beginFrame(1.f / 60);
    ASSERT_EQ(state.touches.size(), 2u);
    EXPECT_EQ(state.touches[0].fingerId, 0);
    EXPECT_EQ(state.touches[1].fingerId, 1);
    // Logical pixels, origin bottom left for the logic.
    EXPECT_FLOAT_EQ(state.touches[0].position.x, 270);
    // A quarter of 1080 is 270; half the height, 960 of 1920, is the same from the top as from the
    // bottom.
    EXPECT_FLOAT_EQ(state.touches[0].position.y, 960);
}

TEST_F(WindowTest, WhileTheMouseIsDownTouchesTakeTheIdsAfterIt) {
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    push(mouse);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 777;
    push(finger);
    ASSERT_TRUE(pump());
    const DeviceState& state = input.beginFrame(1.f / 60);
    ASSERT_EQ(state.touches.size(), 2u);
    EXPECT_EQ(state.touches[0].fingerId, 0);
    EXPECT_EQ(state.touches[1].fingerId, 1);
}

TEST_F(WindowTest, TypingGoesIntoTheFocusedFieldAndEnterEndsTheEdit) {
    Scene scene("Form");
    Node& node = scene.createRoot("Field");
    field = &node.add<InputField>();
    std::string ended;
    field->onEndEdit = [&](const std::string& text) { ended = text; };
    field->focus();
    SDL_Event text{};
    text.type = SDL_TEXTEDITING;
    SDL_strlcpy(text.edit.text, "ni", sizeof text.edit.text);
    push(text);
    ASSERT_TRUE(pump());
    EXPECT_EQ(field->composition(), "ni");
    EXPECT_TRUE(SDL_IsTextInputActive());
    // The event is a union, so it is cleared before it is reused as another type.
    text = {};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "你好", sizeof text.text.text);
    push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    push(key);
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    ASSERT_TRUE(pump());
    EXPECT_EQ(field->composition(), "");
    // Backspace took away 好 whole, all three of its bytes, before Return ended the edit.
    EXPECT_EQ(ended, "你");
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowTest, FocusLossPausesOnceAndQuitEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    // Both events are in the queue before one pump, and taking the request clears it.
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    ASSERT_TRUE(pump());
    EXPECT_TRUE(input.takePauseRequest());
    EXPECT_FALSE(input.takePauseRequest()) << "minimising after the focus loss is the same pause";
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    ASSERT_TRUE(pump());
    EXPECT_TRUE(input.takeResumeRequest());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(pump());
}

} // namespace
} // namespace purrnal
