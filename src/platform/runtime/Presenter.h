#pragma once

#include "platform/scene/Vector.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace purrnal {

class OffscreenTarget;
class PictureCatalogue;
class RenderBackend;
class Runtime;
class SceneRenderer;
class TextRenderer;
class Window;
class CataloguePictures;

/// Draws a Runtime's scene: into a window (with its events), or offscreen for screenshots. Owns the
/// renderer, its text and picture caches and the target; the Runtime and its pictures outlive it.
class Presenter {
public:
    /// An offscreen screen of the Runtime's logical size; nullptr with an error when it cannot be made.
    static std::unique_ptr<Presenter> offscreen(Runtime& runtime, std::string& error);
    /// The same, drawing text with `text`: a renderer whose fonts a caller that knew it would draw began
    /// to load (TextRenderer::warmUp) before it made the Runtime.
    static std::unique_ptr<Presenter> offscreen(Runtime& runtime, std::string& error,
                                                std::unique_ptr<TextRenderer> text);
    /// A window showing the Runtime's logical screen, letterboxed.
    static std::unique_ptr<Presenter> window(Runtime& runtime, std::string& error);
    /// The same, drawing text with `text` (as for offscreen).
    static std::unique_ptr<Presenter> window(Runtime& runtime, std::string& error,
                                             std::unique_ptr<TextRenderer> text);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    /// Draws the current scene (and, in a window, shows it) unless it looks as it did when last drawn;
    /// returns whether it drew.
    bool draw();
    /// Makes the next draw() draw the scene whole even when it looks as it did (what a cost measurement of
    /// drawing needs).
    void invalidate();
    /// The render backend, for what it drew (valid while the presenter lives).
    const RenderBackend& backend() const;
    /// Draws the current scene and writes it as a PNG.
    bool screenshot(const std::string& path, std::string& error);
    /// Runs the window until it is closed: events, one frame, drawing, at the display's pace; a window
    /// with nothing moving rests until input or the next due time (see FramePacer).
    void runWindow();

    class PassKey {
        friend class Presenter;
        PassKey() = default;
    };
    Presenter(PassKey, Runtime& runtime);

private:
    void attach(std::unique_ptr<TextRenderer> text, SDL_Renderer* renderer, SDL_Surface* screen = nullptr);

    Runtime& m_runtime;
    std::unique_ptr<OffscreenTarget> m_offscreen;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<CataloguePictures> m_pictures;
    std::unique_ptr<RenderBackend> m_backend;
    std::unique_ptr<SceneRenderer> m_renderer;
};

} // namespace purrnal
