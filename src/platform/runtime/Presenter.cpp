#include "platform/runtime/Presenter.h"

#include "platform/art/PictureCatalogue.h"
#include "platform/device/DeviceInput.h"
#include "platform/render/CataloguePictures.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/Runtime.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/PointerDispatcher.h"

#include <SDL.h>
#include <algorithm>

namespace purrnal {

Presenter::Presenter(PassKey, Runtime& runtime) : m_runtime(runtime) {}

Presenter::~Presenter() {
    m_runtime.setSceneClosing(nullptr);
}

void Presenter::attach(std::unique_ptr<TextRenderer> text, SDL_Renderer* renderer, SDL_Surface* screen) {
    m_text = std::move(text);
    // The fonts load while the first frame gets its pictures ready and uploads them (unless they began
    // loading earlier).
    m_text->warmUp();
    m_pictures = std::make_unique<CataloguePictures>(m_runtime.pictures());
    m_backend = std::make_unique<RenderBackend>(renderer, screen);
    m_renderer = std::make_unique<SceneRenderer>(*m_backend, *m_pictures, *m_text);
    // Cached texts are keyed by the scene's nodes: a new scene starts from nothing.
    m_runtime.setSceneClosing([this] { m_renderer->forgetScene(); });
}

std::unique_ptr<Presenter> Presenter::offscreen(Runtime& runtime, std::string& error) {
    return offscreen(runtime, error, std::make_unique<TextRenderer>());
}

std::unique_ptr<Presenter> Presenter::offscreen(Runtime& runtime, std::string& error,
                                                std::unique_ptr<TextRenderer> text) {
    Vec2 size = runtime.config().screenSize;
    auto target = OffscreenTarget::create(static_cast<int>(size.x), static_cast<int>(size.y), error);
    if (!target)
        return nullptr;
    auto presenter = std::make_unique<Presenter>(PassKey{}, runtime);
    presenter->m_offscreen = std::move(target);
    presenter->attach(std::move(text), presenter->m_offscreen->renderer(), presenter->m_offscreen->surface());
    return presenter;
}

std::unique_ptr<Presenter> Presenter::window(Runtime& runtime, std::string& error) {
    return window(runtime, error, std::make_unique<TextRenderer>());
}

std::unique_ptr<Presenter> Presenter::window(Runtime& runtime, std::string& error,
                                             std::unique_ptr<TextRenderer> text) {
    WindowOptions options;
    options.logicalSize = runtime.config().screenSize;
    auto window = Window::open(options, error);
    if (!window)
        return nullptr;
    auto presenter = std::make_unique<Presenter>(PassKey{}, runtime);
    presenter->m_window = std::move(window);
    // Loading the fonts now keeps the first picture with text inside one frame.
    runtime.pictures().warmUpText();
    presenter->attach(std::move(text), presenter->m_window->renderer());
    return presenter;
}

bool Presenter::draw() {
    if (m_window && m_window->takeRedrawRequest())
        invalidate();
    bool drew = m_renderer->render(m_runtime.scene(), m_runtime.clock().time());
    if (m_window && drew)
        m_window->present();
    return drew;
}

void Presenter::invalidate() {
    m_renderer->backend().invalidate();
}

const RenderBackend& Presenter::backend() const {
    return m_renderer->backend();
}

bool Presenter::screenshot(const std::string& path, std::string& error) {
    // A window's back buffer holds nothing after a present: draw it whole.
    if (m_window)
        invalidate();
    m_renderer->render(m_runtime.scene(), m_runtime.clock().time());
    return m_offscreen ? m_offscreen->writePng(path, error) : m_window->writeScreenshot(path, error);
}

void Presenter::runWindow() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [frequency](uint64_t from, uint64_t to) {
        return static_cast<double>(to - from) / frequency;
    };
    uint64_t last = SDL_GetPerformanceCounter();
    double delta = FramePacer::kFrame;
    FramePacer pacer;
    PointerDispatcher& pointer = m_runtime.pointer();
    while (m_window->pumpEvents(m_runtime.input(), static_cast<float>(delta),
                                [&] { return pointer.focusedField(); })) {
        // Millimetres on the glass follow the display and the window's size.
        m_runtime.input().setScreen(m_runtime.input().screenSize(), m_window->logicalDpi());
        uint64_t start = SDL_GetPerformanceCounter();
        m_runtime.runFrame(delta, delta);
        bool drew = draw();
        double wait = pacer.waitAfterFrame(drew, m_runtime.idleFor(), m_window->tiltSettled(),
                                           seconds(start, SDL_GetPerformanceCounter()));
        m_window->waitForEvent(wait);
        uint64_t now = SDL_GetPerformanceCounter();
        // After a rest nothing was moving, so the whole pause passes in one frame (timers fall due); a
        // stall while moving (a dragged window, a slow disk) must not throw the cats across the screen.
        double elapsed = seconds(last, now);
        delta = pacer.resting() ? std::max(elapsed, 1.0 / 240) : std::clamp(elapsed, 1.0 / 240, 1.0 / 20);
        last = now;
    }
}

} // namespace purrnal
