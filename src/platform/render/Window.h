#pragma once

#include "platform/render/KeyTilt.h"
#include "platform/scene/Vector.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace purrnal {

class DeviceInput;
class InputField;

/// How to open the window.
struct WindowOptions {
    /// The logical screen the app draws (letterboxed into the window).
    Vec2 logicalSize{1080, 1920};
    /// The window's width in screen points; its height follows the logical aspect.
    float windowWidth = 540;
    std::string title = "Purrnal";
};

/// Answers which input field has the keyboard now (nullptr for none); the pointer dispatcher decides.
using FocusedField = std::function<InputField*()>;

/// The desktop window: SDL video, a vsynced renderer with the logical size letterboxed and drawn at the
/// display's real pixel density, and the event pump that feeds a DeviceInput. Left mouse is finger 0 and
/// mouse button 0, right mouse is button 1; touch screen fingers are fingers 1, 2 … (the first finger also
/// moves the mouse through SDL's emulation, so the pointer follows it). Arrow keys or WASD tilt the device
/// unless a motion sensor is found. One window per run, main thread only.
class Window {
public:
    /// Opens the window, or nullptr with the reason in `error` (no display, no renderer).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The renderer of the window; owned by it and valid for its life.
    SDL_Renderer* renderer() const { return m_renderer; }
    Vec2 logicalSize() const { return m_logical; }
    /// Dots per inch of the window's display, or 160 when the system does not say.
    float dpi() const;
    /// Dots per inch of the logical screen as it is drawn now: the display's, over the letterbox scale.
    float logicalDpi() const;

    /// Handles every pending event: pointer, touch, tilt, pause and resume, text entry into the field
    /// `focused` returns. `frameDelta` (seconds) eases the key tilt. Returns false once the user asked to
    /// quit.
    bool pumpEvents(DeviceInput& input, float frameDelta, const FocusedField& focused);
    /// Shows the frame drawn since the last present.
    void present();
    /// Waits up to `seconds` for the next event (returns at once when one is pending); true if one came.
    bool waitForEvent(double seconds);
    /// True once the window's pixels were lost (shown again, resized) since the last call: redraw.
    bool takeRedrawRequest();
    /// Whether the arrow keys' tilt has reached where the held keys point (nothing to ease).
    bool tiltSettled() const { return m_tiltSettled; }
    /// Writes the frame drawn so far (call before present) to a PNG at the window's pixel size.
    bool writeScreenshot(const std::string& path, std::string& error) const;

private:
    struct PassKey {};

public:
    /// Only open() makes windows.
    Window(PassKey, SDL_Window* window, SDL_Renderer* renderer, Vec2 logical);

private:
    void handleKey(const SDL_KeyboardEvent& key, InputField* field);
    void updateTilt(DeviceInput& input, float frameDelta, bool typing);
    int fingerId(SDL_FingerID finger);

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    Vec2 m_logical;
    SDL_Sensor* m_accelerometer = nullptr;
    Vec2 m_keyTilt{0, -1};
    bool m_paused = false;
    bool m_typing = false;
    bool m_redraw = true;
    bool m_tiltSettled = true;
    std::map<SDL_FingerID, int> m_fingers;
    /// The left mouse button is down: it is finger 0 until it lifts.
    bool m_mouseHeld = false;
};

} // namespace purrnal
