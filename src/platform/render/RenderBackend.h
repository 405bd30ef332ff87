#pragma once

#include "platform/scene/SlotMap.h"
#include "platform/scene/Vector.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace purrnal {

/// A texture owned by a RenderBackend; 0 means "no texture" (plain colour).
using TextureId = uint32_t;

/// One corner of a drawn triangle: its pixel position, its texture coordinate (SDL's: (0, 0) is the top
/// left of the texture) and its colour (straight alpha).
struct DrawVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

/// The one place that talks to an SDL_Renderer. It owns every texture it makes, draws quads and triangle
/// lists with straight-alpha blending, and puts back the renderer state it touches (draw colour, blend
/// mode, clip rectangle) when a frame ends. The SDL_Renderer must outlive the backend.
class RenderBackend {
public:
    /// Draws with `renderer` (not owned) onto its logical size.
    explicit RenderBackend(SDL_Renderer* renderer);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    /// The drawing area in pixels: the renderer's logical size, or its output size when it has none.
    Vec2 size() const;

    /// A texture holding a copy of premultiplied ARGB32 pixels (Cairo's image layout); the caller keeps
    /// its pixels. The texture lives until destroyTexture or the backend's end. Returns 0 on failure.
    TextureId createTexture(const uint8_t* premultipliedArgb, int width, int height, int stride);
    /// Frees a texture made here; 0 and unknown ids are ignored.
    void destroyTexture(TextureId texture);
    /// Width and height in pixels of a live texture, (0, 0) otherwise.
    Vec2 textureSize(TextureId texture) const;
    /// How many textures are alive.
    size_t textureCount() const;

    /// Saves the renderer state the backend changes; call before drawing a frame.
    void beginFrame();
    /// Flushes the frame's drawing and puts back the state saved by beginFrame.
    void endFrame();

    /// Fills the current clip area with a colour, blended by its alpha.
    void fill(Color color);
    /// Draws a textured (or, with texture 0, plain) quad. `corners` are pixel positions of the texture's
    /// top left, top right, bottom right and bottom left; `uvMin`/`uvMax` pick the part of the texture.
    void drawQuad(TextureId texture, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax, Color color);
    /// Draws an indexed triangle list; every index must be below vertices.size().
    void drawTriangles(TextureId texture, const std::vector<DrawVertex>& vertices,
                       const std::vector<int>& indices);

    /// Restricts drawing to `rect` (pixels) intersected with the current clip, until the matching popClip.
    void pushClip(SDL_Rect rect);
    void popClip();

private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    const Slot* find(TextureId texture) const;
    SDL_Texture* lookup(TextureId texture) const;
    void applyClip();

    SDL_Renderer* m_renderer;
    SlotMap<Slot> m_textures; // a TextureId is its slot's index + 1, so that 0 names none
    std::vector<SDL_Rect> m_clips;
    std::vector<SDL_Vertex> m_scratch;
    std::vector<uint32_t> m_uploadScratch;

    // Renderer state saved by beginFrame.
    SDL_Color m_savedColour{};
    SDL_BlendMode m_savedBlend = SDL_BLENDMODE_NONE;
    bool m_savedClipEnabled = false;
    SDL_Rect m_savedClip{};
};

} // namespace purrnal
