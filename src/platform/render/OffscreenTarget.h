#pragma once

#include "platform/render/ScreenMemory.h"
#include "platform/scene/Vector.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace purrnal {

/// Drawing without a window or a display: SDL's software renderer on a surface of the logical size. It
/// needs no SDL_Init, so headless runs and tests never touch a video driver.
class OffscreenTarget {
public:
    /// A target of `width` × `height` pixels, or nullptr with the reason in `error`.
    static std::unique_ptr<OffscreenTarget> create(int width, int height, std::string& error);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// The renderer drawing into the surface; owned by the target and valid for its life.
    SDL_Renderer* renderer() const { return m_renderer; }
    /// The surface the renderer draws into; owned by the target and valid for its life.
    SDL_Surface* surface() const { return m_surface; }
    Vec2 size() const;
    /// The pixel at (x, y) as 0xAARRGGBB, as drawn by the last finished frame; x, y inside the target.
    uint32_t pixel(int x, int y) const;
    /// Writes the last finished frame to a PNG file; false with the reason in `error`.
    bool writePng(const std::string& path, std::string& error) const;

private:
    struct PassKey {};

public:
    /// Only create() makes targets; takes ownership of all three.
    OffscreenTarget(PassKey, std::unique_ptr<ScreenMemory> pixels, SDL_Surface* surface, SDL_Renderer* renderer)
        : m_pixels(std::move(pixels)), m_surface(surface), m_renderer(renderer) {}

private:
    std::unique_ptr<ScreenMemory> m_pixels; // the surface's, outliving it
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
};

} // namespace purrnal
