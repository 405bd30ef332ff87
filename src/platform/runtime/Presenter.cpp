#include "platform/runtime/Presenter.h"

#include "platform/art/PictureCatalogue.h"
#include "platform/device/DeviceInput.h"
#include "platform/render/CataloguePictures.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Window.h"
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

void Presenter::attach(SDL_Renderer* renderer) {
    m_text = std::make_unique<TextRenderer>();
    m_pictures = std::make_unique<CataloguePictures>(m_runtime.pictures());
    m_backend = std::make_unique<RenderBackend>(renderer);
    m_renderer = std::make_unique<SceneRenderer>(*m_backend, *m_pictures, *m_text);
    // Cached texts are keyed by the scene's nodes: a new scene starts from nothing.
    m_runtime.setSceneClosing([this] { m_renderer->forgetScene(); });
}

std::unique_ptr<Presenter> Presenter::offscreen(Runtime& runtime, std::string& error) {
    Vec2 size = runtime.config().screenSize;
    auto target = OffscreenTarget::create(static_cast<int>(size.x), static_cast<int>(size.y), error);
    if (!target)
        return nullptr;
    auto presenter = std::make_unique<Presenter>(PassKey{}, runtime);
    presenter->m_offscreen = std::move(target);
    presenter->attach(presenter->m_offscreen->renderer());
    return presenter;
}

std::unique_ptr<Presenter> Presenter::window(Runtime& runtime, std::string& error) {
    WindowOptions options;
    options.logicalSize = runtime.config().screenSize;
    auto window = Window::open(options, error);
    if (!window)
        return nullptr;
    auto presenter = std::make_unique<Presenter>(PassKey{}, runtime);
    presenter->m_window = std::move(window);
    // Loading the fonts now keeps the first picture with text inside one frame.
    runtime.pictures().warmUpText();
    presenter->attach(presenter->m_window->renderer());
    return presenter;
}

void Presenter::draw() {
    m_renderer->render(m_runtime.scene(), m_runtime.clock().time());
    if (m_window)
        m_window->present();
}

bool Presenter::screenshot(const std::string& path, std::string& error) {
    m_renderer->render(m_runtime.scene(), m_runtime.clock().time());
    return m_offscreen ? m_offscreen->writePng(path, error) : m_window->writeScreenshot(path, error);
}

void Presenter::runWindow() {
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double delta = 1.0 / 60;
    PointerDispatcher& pointer = m_runtime.pointer();
    while (m_window->pumpEvents(m_runtime.input(), static_cast<float>(delta),
                                [&] { return pointer.focusedField(); })) {
        // Millimetres on the glass follow the display and the window's size.
        m_runtime.input().setScreen(m_runtime.input().screenSize(), m_window->logicalDpi());
        m_runtime.runFrame(delta, delta);
        draw();
        uint64_t now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a slow disk) must not throw the cats across the screen.
        delta = std::clamp(static_cast<double>(now - last) / frequency, 1.0 / 240, 1.0 / 20);
        last = now;
    }
}

} // namespace purrnal
