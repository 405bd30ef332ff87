/*
 * Builds a plain block of pixel memory, wraps an SDL surface around it and puts a software
 * renderer on that surface. create() goes through these steps in order and undoes the earlier ones
 * when a later one fails, so a target exists whole or not at all. Drawing goes through the
 * renderer, while pixel() and writePng() read the same memory straight from the surface.
 */
#include "platform/render/OffscreenTarget.h"

#include "platform/render/Screenshot.h"

#include <cassert>
#include <cstddef>

namespace purrnal {

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "offscreen: cannot make a surface of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels";
        return nullptr;
    }
    // Four bytes a pixel and no padding: 320 pixels wide gives a pitch of 1280 bytes.
    int pitch = width * 4;
    auto pixels = ScreenMemory::allocate(static_cast<size_t>(pitch) * static_cast<size_t>(height));
    if (!pixels) {
        error = "offscreen: no memory for a surface of " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels";
        return nullptr;
    }
    // The surface borrows the memory: SDL_FreeSurface leaves it alone, so `pixels` frees it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels->data(), width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("offscreen: cannot make a surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("offscreen: cannot make a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<OffscreenTarget>(PassKey{}, std::move(pixels), surface, renderer);
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
}

Vec2 OffscreenTarget::size() const {
    return {static_cast<float>(m_surface->w), static_cast<float>(m_surface->h)};
}

uint32_t OffscreenTarget::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < m_surface->w && y < m_surface->h &&
           "OffscreenTarget::pixel outside the target");
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to pixels.
    auto* row = static_cast<const uint8_t*>(m_surface->pixels) + static_cast<ptrdiff_t>(y) * m_surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

bool OffscreenTarget::writePng(const std::string& path, std::string& error) const {
    return purrnal::writePng(path, static_cast<const uint32_t*>(m_surface->pixels), m_surface->w,
                             m_surface->h, m_surface->pitch, error);
}

} // namespace purrnal
