/*
 * Opens an SDL window that letterboxes a fixed logical size, and turns SDL's events into
 * DeviceInput calls and edits of the focused field. A call of pumpEvents drains the queue, then
 * turns text input on or off to match the focus and ends in updateTilt, which sends an
 * acceleration from the sensor or, failing that, from the held keys. The mouse and touches share
 * one set of finger ids through m_mouseHeld and m_fingers. m_paused folds several kinds of window
 * and app events into single pause and resume calls, and m_redraw carries lost pixels from the
 * pump to takeRedrawRequest.
 */
#include "platform/render/Window.h"

#include "platform/device/DeviceInput.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/FieldKeys.h"
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace purrnal {

namespace {

// The keys that edit a focused field; the letters only with Ctrl (or Cmd).
std::optional<FieldKey> fieldKeyOf(SDL_Keycode code, bool command) {
    // These match whatever modifiers are held, so Ctrl+Left still gives Left; only the second
    // table asks for the command key.
    static constexpr std::pair<SDL_Keycode, FieldKey> keys[] = {{SDLK_LEFT, FieldKey::Left},
                                                                {SDLK_RIGHT, FieldKey::Right},
                                                                {SDLK_UP, FieldKey::Up},
                                                                {SDLK_DOWN, FieldKey::Down},
                                                                {SDLK_HOME, FieldKey::Home},
                                                                {SDLK_END, FieldKey::End},
                                                                {SDLK_BACKSPACE, FieldKey::Backspace},
                                                                {SDLK_DELETE, FieldKey::Delete},
                                                                {SDLK_RETURN, FieldKey::Enter},
                                                                {SDLK_KP_ENTER, FieldKey::Enter},
                                                                {SDLK_ESCAPE, FieldKey::Escape}};
    static constexpr std::pair<SDL_Keycode, FieldKey> commands[] = {{SDLK_a, FieldKey::SelectAll},
                                                                    {SDLK_c, FieldKey::Copy},
                                                                    {SDLK_x, FieldKey::Cut},
                                                                    {SDLK_v, FieldKey::Paste}};
    for (auto [k, edit] : keys) {
        if (k == code)
            return edit;
    }
    for (auto [k, edit] : commands) {
        if (command && k == code)
            return edit;
    }
    // A plain letter ends here, because it reaches the field as SDL_TEXTINPUT and not as a key.
    return std::nullopt;
}

} // namespace

// Every failure after the first undoes what had succeeded before it, since SDL counts subsystem
// starts and each needs its own quit.
std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("window: no display: ") + SDL_GetError();
        return nullptr;
    }
    Vec2 logical = options.logicalSize;
    // With a logical size of 1080 × 1920 and a width of 540, the height is 540 × 1920 / 1080 =
    // 960.
    Vec2 wanted{options.windowWidth, options.windowWidth * logical.y / logical.x};
    // A window taller than the screen is shrunk to fit, keeping the phone's aspect.
    SDL_Rect usable;
    // If SDL cannot tell the usable area, the wanted size stands as it is.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Only 95% of the usable area counts, as the window size leaves out the title bar and
        // borders. On a wide screen with 800 usable points of height, 760 / 960 gives a scale of
        // about 0.79, so 540 × 960 becomes about 427 × 760.
        Letterbox fit = fitLetterbox(
            {static_cast<float>(usable.w) * 0.95f, static_cast<float>(usable.h) * 0.95f}, wanted);
        if (fit.scale < 1)
            wanted = fit.size;
    }
    // This size is in screen points. With high DPI allowed the renderer's output can have more
    // pixels than that, which is why other methods ask for the output size instead.
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(wanted.x),
        static_cast<int>(wanted.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("window: cannot open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the software one is tried before giving up.
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("window: no renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        std::fprintf(stderr, "window: drawing with SDL's %s renderer (%s)\n",
                     info.name ? info.name : "unknown",
                     info.flags & SDL_RENDERER_ACCELERATED ? "accelerated" : "software");
    // From here SDL also reports mouse positions in logical coordinates, which pumpEvents relies
    // on when it passes them on unscaled.
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(logical.x), static_cast<int>(logical.y));
    // The Window now owns both handles and its destructor frees them, so nothing below needs to
    // clean them up.
    auto made = std::make_unique<Window>(PassKey{}, window, renderer, logical);
    // A motion sensor, where there is one, tilts the device instead of the keys.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        // The search ends at the first accelerometer that opens; one that fails to open leaves the
        // pointer null and the next is tried. If none opens, updateTilt uses the keys.
        for (int i = 0; i < SDL_NumSensors() && !made->m_accelerometer; ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
                made->m_accelerometer = SDL_SensorOpen(i);
        }
    }
    return made;
}

Window::Window(PassKey, SDL_Window* window, SDL_Renderer* renderer, Vec2 logical)
    : m_window(window), m_renderer(renderer), m_logical(logical) {
    // Desktop SDL starts with text input on; it is on only while a field has the keyboard.
    SDL_StopTextInput();
}

// Frees things in the reverse order of their making: the sensor before its subsystem, the renderer
// before its window, and video last.
Window::~Window() {
    if (m_accelerometer)
        SDL_SensorClose(m_accelerometer);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

float Window::dpi() const {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(m_window);
    // An unknown display (index below 0) falls back to the first one, and a density of zero or
    // less counts as not known.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0)
        return 160;
    return ddpi;
}

// Falls back to the plain display density when the output has no size, which also avoids dividing
// by a zero scale. An output of 540 × 960 pixels for a logical 1080 × 1920 has scale 0.5, so 160
// dots per inch become 320 logical units per inch.
float Window::logicalDpi() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return dpi();
    return dpi() / fitLetterbox({static_cast<float>(w), static_cast<float>(h)}, m_logical).scale;
}

// Gives a touch a small id and keeps it until pumpEvents erases it on lift. Two touches get 0 and
// 1; if the first lifts, the next touch gets 0 again. With the left mouse button down they get 1
// and 2.
int Window::fingerId(SDL_FingerID finger) {
    auto it = m_fingers.find(finger);
    if (it != m_fingers.end())
        return it->second;
    // The lowest id not held by another finger, so the first finger down is finger 0 (the interface's
    // pointer), unless the mouse holds it.
    int id = m_mouseHeld ? 1 : 0;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    m_fingers.emplace(finger, id);
    return id;
}

bool Window::pumpEvents(DeviceInput& input, float frameDelta, const FocusedField& focused) {
    bool running = true;
    // The field is looked up here, after each key press and once more after the queue is empty, as
    // focus can change on the way. An empty `focused` means no field.
    InputField* field = focused ? focused() : nullptr;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            // The loop goes on, so the events queued behind the quit are still handled before
            // false is returned.
            running = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch screen also reports each touch as a mouse; the touch itself is the finger.
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            Vec2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) {
                down ? input.press(0, at) : input.release(0, at);
                // While this is true, fingerId keeps 0 from going to a new touch.
                m_mouseHeld = down;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                input.secondaryButton(down);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.move(0, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL hands touches over in 0 … 1 of the logical screen already (the letterbox is undone).
            Vec2 at{std::clamp(event.tfinger.x, 0.f, 1.f) * m_logical.x,
                    std::clamp(event.tfinger.y, 0.f, 1.f) * m_logical.y};
            int id = fingerId(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                input.press(id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                input.move(id, at);
            } else {
                input.release(id, at);
                // Erased only after the release was sent, so that the lift still carries the
                // touch's own id; the id is then free for the next touch.
                m_fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_WINDOWEVENT: {
            Uint8 e = event.window.event;
            if (e == SDL_WINDOWEVENT_EXPOSED || e == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e == SDL_WINDOWEVENT_SHOWN || e == SDL_WINDOWEVENT_RESTORED)
                m_redraw = true;
            // Leaving may bring both a lost focus and a minimize. m_paused lets only the first of
            // them pause, and in the same way only the first of restored and focus gained resumes.
            bool away = e == SDL_WINDOWEVENT_FOCUS_LOST || e == SDL_WINDOWEVENT_MINIMIZED;
            bool back = e == SDL_WINDOWEVENT_FOCUS_GAINED || e == SDL_WINDOWEVENT_RESTORED;
            if (away && !m_paused) {
                m_paused = true;
                input.pause();
            } else if (back && m_paused) {
                m_paused = false;
                input.resume();
            }
            break;
        }
        // The app-level background events share m_paused with the window events, so a switch
        // reported both ways still pauses once.
        case SDL_APP_DIDENTERBACKGROUND:
            if (!m_paused) {
                m_paused = true;
                input.pause();
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (m_paused) {
                m_paused = false;
                input.resume();
            }
            break;
        case SDL_TEXTINPUT:
            if (field) {
                // Committed text takes the place of the composition, so the preview is cleared
                // before the text goes in.
                field->setComposition({});
                field->insert(event.text.text);
            }
            break;
        case SDL_TEXTEDITING:
            if (field)
                field->setComposition(event.edit.text);
            break;
        case SDL_TEXTEDITING_EXT:
            if (field)
                field->setComposition(event.editExt.text ? event.editExt.text : "");
            // The receiver of this event owns its text, so it is freed even when no field took it.
            SDL_free(event.editExt.text);
            break;
        case SDL_KEYDOWN:
            handleKey(event.key, field);
            // A key such as Enter or Escape may move the focus, so the pointer is fetched again
            // before the next event uses it.
            field = focused ? focused() : nullptr;
            break;
        default:
            break;
        }
    }
    field = focused ? focused() : nullptr;
    // m_typing mirrors SDL's own state, so text input is switched only when focus comes or goes.
    // It starts false, matching the stop in the constructor.
    if (field && !m_typing) {
        SDL_StartTextInput();
        m_typing = true;
    } else if (!field && m_typing) {
        SDL_StopTextInput();
        m_typing = false;
    }
    // Comes last so that the tilt keys are judged by the focus as the events left it.
    updateTilt(input, frameDelta, field != nullptr);
    return running;
}

void Window::handleKey(const SDL_KeyboardEvent& key, InputField* field) {
    if (!field)
        return;
    // While an input method composes, it owns Backspace and Enter.
    if (!field->composition().empty())
        return;
    std::optional<FieldKey> edit = fieldKeyOf(key.keysym.sym, key.keysym.mod & (KMOD_CTRL | KMOD_GUI));
    if (!edit)
        return;
    // One string serves both directions: filled here before a Paste, and read back after
    // applyFieldKey for a Copy or Cut.
    std::string clipboard;
    if (*edit == FieldKey::Paste) {
        if (char* pasted = SDL_GetClipboardText()) {
            clipboard = pasted;
            SDL_free(pasted);
        }
    }
    applyFieldKey(*field, *edit, key.keysym.mod & KMOD_SHIFT, clipboard);
    // If nothing was copied the string is still empty, and the system clipboard keeps what it had.
    if ((*edit == FieldKey::Copy || *edit == FieldKey::Cut) && !clipboard.empty())
        SDL_SetClipboardText(clipboard.c_str());
}

void Window::updateTilt(DeviceInput& input, float frameDelta, bool typing) {
    if (m_accelerometer) {
        float g[3] = {0, 0, 0};
        // A failed read falls through to the keys for this call. Held upright, a y of 9.80665 m/s²
        // becomes −1.
        if (SDL_SensorGetData(m_accelerometer, g, 3) == 0) {
            // SDL reports the reaction to gravity in m/s² (+y up when upright); the app counts gravity
            // itself in g, (0, −1) upright.
            input.setAcceleration(
                {-g[0] / SDL_STANDARD_GRAVITY, -g[1] / SDL_STANDARD_GRAVITY, -g[2] / SDL_STANDARD_GRAVITY});
            return;
        }
    }
    // Scancodes name physical keys, so the WASD block stays in place on other keyboard layouts.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    // While a field has the keyboard, every key edits it: the tilt keys act only without focus.
    const bool tilt = !typing;
    // While typing, all four count as released, so a tilt in progress eases back instead of
    // freezing.
    TiltKeys held{tilt && (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A]),
                  tilt && (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]),
                  tilt && (keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]),
                  tilt && (keys[SDL_SCANCODE_DOWN] || keys[SDL_SCANCODE_S])};
    Vec2 target = tiltTarget(held);
    m_keyTilt = easeTilt(m_keyTilt, target, frameDelta);
    // Compared exactly: the tilt is settled only when easing has landed on the target itself. With
    // a working sensor this line is not reached and the flag keeps its value.
    m_tiltSettled = m_keyTilt == target;
    input.setAcceleration({m_keyTilt.x, m_keyTilt.y, 0});
}

void Window::present() {
    SDL_RenderPresent(m_renderer);
}

bool Window::waitForEvent(double seconds) {
    // Polling with a null pointer only looks, so the event stays queued for pumpEvents.
    if (SDL_PollEvent(nullptr))
        return true;
    int ms = static_cast<int>(seconds * 1000);
    // Less than a millisecond truncates to 0 and returns without waiting. The check also keeps
    // negative values from SDL, for which −1 means to wait without limit.
    return ms > 0 && SDL_WaitEventTimeout(nullptr, ms) == 1;
}

// Reading the flag clears it. It starts true, so the first call asks for a draw.
bool Window::takeRedrawRequest() {
    bool redraw = m_redraw;
    m_redraw = false;
    return redraw;
}

bool Window::writeScreenshot(const std::string& path, std::string& error) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // For an output of 1200 × 1920 pixels and a logical 1080 × 1920, the box is 1080 × 1920; rows
    // in the buffer are still 1200 pixels apart, so writePng gets width 1080 and a stride of 4800
    // bytes.
    Letterbox box = fitLetterbox({static_cast<float>(w), static_cast<float>(h)}, m_logical);
    int width = static_cast<int>(box.size.x), height = static_cast<int>(box.size.y);
    // With a logical size SDL reads the letterboxed area at the output's pixel size; rows of the whole
    // output's width leave room for any rounding of that area.
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        error = std::string("screenshot: cannot read the window: ") + SDL_GetError();
        return false;
    }
    return writePng(path, pixels.data(), width, height, w * 4, error);
}

} // namespace purrnal
