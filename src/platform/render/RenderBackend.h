#pragma once

#include "platform/art/HelperThreads.h"
#include "platform/render/TexelTriangles.h"
#include "platform/scene/SlotMap.h"
#include "platform/scene/Vector.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace purrnal {

/// A texture owned by a RenderBackend; 0 means "no texture" (plain colour).
using TextureId = uint32_t;
/// Names a mesh that is drawn again frame after frame (a jelly body), so its picture can be kept.
using MeshKey = uint64_t;

/// One corner of a drawn triangle: its pixel position, its texture coordinate (SDL's: (0, 0) is the top
/// left of the texture) and its colour (straight alpha).
struct DrawVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
    friend bool operator==(const DrawVertex&, const DrawVertex&) = default;
};

/// The one place that talks to an SDL_Renderer. It owns every texture it makes, draws quads and triangle
/// lists with straight-alpha blending, and puts back the renderer state it touches (draw colour, blend
/// mode, clip rectangle) when a frame ends. Between beginFrame and endFrame the drawing is recorded and
/// only carried out at endFrame, and only when it differs from the last frame drawn (or a redraw was
/// asked for): a screen at rest costs no drawing. On a software renderer, whose target keeps its pixels,
/// only the parts of the screen where the two frames differ are drawn again: a fading speech bubble
/// costs its own area, not the screen's. Outside a frame every call draws at once. The SDL_Renderer must
/// outlive the backend.
class RenderBackend {
public:
    /// Draws with `renderer` (not owned) onto its logical size. `screen`, when given, is the ARGB8888
    /// surface a software renderer draws into (not owned; it must outlive the backend): unscaled blended
    /// blits are then done by the backend itself, several times faster than SDL's own.
    explicit RenderBackend(SDL_Renderer* renderer, SDL_Surface* screen = nullptr);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    /// The drawing area in pixels: the renderer's logical size, or its output size when it has none.
    Vec2 size() const;

    /// A texture holding a copy of premultiplied ARGB32 pixels (Cairo's image layout), converted to the
    /// textures' form (toStraightAlpha) on the way; the caller keeps its pixels. The texture lives until
    /// destroyTexture or the backend's end. Returns 0 on failure.
    TextureId createTexture(const uint8_t* premultipliedArgb, int width, int height, int stride);
    /// A texture holding a copy of pixels already in the textures' form (toStraightAlpha's output, as a
    /// catalogue picture holds them), copied as they are; otherwise as createTexture.
    TextureId createStraightTexture(const uint8_t* straightArgb, int width, int height, int stride);
    /// As createStraightTexture, but the pixels are lent, not copied: they must stay valid and unchanged
    /// until the texture is destroyed. On the software renderer the SDL texture is made only when the
    /// texture is first drawn other than as a kept mesh, whose picture is copied from the lent pixels:
    /// the cats' large pictures then cost no copy at all.
    TextureId lendTexture(const uint8_t* straightArgb, int width, int height, int stride);
    /// Frees a texture made here; 0 and unknown ids are ignored.
    void destroyTexture(TextureId texture);
    /// Width and height in pixels of a live texture, (0, 0) otherwise.
    Vec2 textureSize(TextureId texture) const;
    /// How many textures are alive.
    size_t textureCount() const;

    /// Starts recording a frame.
    void beginFrame();
    /// Draws the recorded frame unless it looks as the last one drawn (same calls, same textures), in
    /// part where only parts changed, flushes, and puts back the renderer state it changed. Returns
    /// whether it drew.
    bool endFrame();
    /// Makes the next endFrame draw the whole frame, changed or not (the target lost its pixels, a
    /// screenshot of a window, a measurement of drawing).
    void invalidate() { m_mustDraw = true; }
    /// The screen area the last endFrame drew, in pixels (the whole screen, a part, or none).
    int64_t lastDrawnArea() const { return m_lastDrawnArea; }

    /// Fills the current clip area with a colour, blended by its alpha.
    void fill(Color color);
    /// Draws a textured (or, with texture 0, plain) quad. `corners` are pixel positions of the texture's
    /// top left, top right, bottom right and bottom left; `uvMin`/`uvMax` pick the part of the texture.
    void drawQuad(TextureId texture, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax, Color color);
    /// Draws an indexed triangle list; every index must be below vertices.size().
    void drawTriangles(TextureId texture, const std::vector<DrawVertex>& vertices,
                       const std::vector<int>& indices);

    /// Draws an indexed triangle list that comes back in later frames under the same key, looking the
    /// same as drawTriangles. On a software renderer drawing at scale 1 the mesh is drawn once, without
    /// blending, into a picture of its own that is then blended in one blit: the triangle blender is many
    /// times slower than the blit. The picture is drawn again only when the mesh's shape changed by more
    /// than kMeshSlack pixels; a mesh that only moved is the same picture blitted whole pixels away.
    /// Keys not drawn during a frame lose their picture at endFrame.
    void drawMesh(MeshKey key, TextureId texture, const std::vector<DrawVertex>& vertices,
                  const std::vector<int>& indices);
    /// How far, in pixels, a kept mesh's corners may stray from its picture before it is drawn again:
    /// half a pixel, less than the rasteriser's own rounding.
    static constexpr float kMeshSlack = 0.5f;
    /// How many kept mesh pictures were drawn anew since the backend was made.
    uint64_t meshRedrawCount() const { return m_meshRedraws; }

    /// Restricts drawing to `rect` (pixels) intersected with the current clip, until the matching popClip.
    void pushClip(SDL_Rect rect);
    void popClip();

private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t stamp = 0;            // unique to this texture's pixels: an id used again gets another
        const uint8_t* lent = nullptr; // lent pixels the SDL texture is made from when first needed
        int lentStride = 0;
    };
    // One drawing call; vertices and indices live in the frame's shared arrays. A recorded frame holds
    // Mesh calls; the frame as drawn has them turned into the blit of their picture (MeshBlit, its
    // screen rectangle in `clip`) and the triangles drawn directly.
    struct Command {
        enum class Kind : uint8_t { Fill, Quad, Triangles, Mesh, MeshBlit, PushClip, PopClip };
        Kind kind = Kind::Fill;
        TextureId texture = 0;
        uint64_t stamp = 0; // the drawn texture's or mesh picture's pixels
        MeshKey key = 0;
        Color color;
        std::array<Vec2, 4> corners{};
        Vec2 uvMin, uvMax;
        SDL_Rect clip{};
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        // The same call, its vertices and indices aside.
        bool sameCall(const Command& o) const {
            return kind == o.kind && texture == o.texture && stamp == o.stamp && key == o.key &&
                   color == o.color && corners == o.corners && uvMin == o.uvMin && uvMax == o.uvMax &&
                   clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h &&
                   vertexCount == o.vertexCount && indexCount == o.indexCount;
        }
        bool operator==(const Command& o) const {
            return sameCall(o) && firstVertex == o.firstVertex && firstIndex == o.firstIndex;
        }
    };
    struct Recording {
        std::vector<Command> commands;
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        void clear() { commands.clear(), vertices.clear(), indices.clear(); }
        bool operator==(const Recording&) const = default;
        // Whether command i here draws what command j of `other` draws.
        bool same(size_t i, const Recording& other, size_t j) const;
    };
    static Command& record(Recording& into, Command::Kind kind, const DrawVertex* vertices = nullptr,
                           size_t vertexCount = 0, const int* indices = nullptr, size_t indexCount = 0);
    uint64_t stampOf(TextureId texture) const;
    // Turns the recorded frame into the frame as drawn (m_draw), keeping mesh pictures up to date.
    void resolve();
    void resolveMesh(const Command& mesh);
    // The screen rectangle each command of `frame` can touch, and whether it must be drawn whole (a
    // scaled blit samples other texels when clipped).
    void measure(const Recording& frame, std::vector<SDL_Rect>& bounds, std::vector<bool>& whole) const;
    // The parts of the screen where m_draw differs from m_drawn; false when drawing it whole is better.
    bool findChanges(std::vector<SDL_Rect>& rects) const;
    // Draws the commands of `frame` that touch `part`: clipped to it, or unclipped when the part is the
    // whole screen.
    void replay(const Recording& frame, const std::vector<SDL_Rect>& bounds, SDL_Rect part, bool whole);
    void doFill(Color color);
    void doQuad(TextureId texture, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax, Color color);
    void doTriangles(TextureId texture, const DrawVertex* vertices, size_t vertexCount, const int* indices,
                     size_t indexCount);
    void doMeshBlit(MeshKey key, SDL_Rect to, Color color);
    // Blends `from` of a texture (lent pixels, or a lockable SDL texture) over the screen surface at
    // `to`, clipped; false where the backend cannot (no screen surface, another target, a scale).
    bool blendOnScreen(SDL_Texture* texture, const uint8_t* lent, int lentStride, Vec2 texels, SDL_Rect from,
                       SDL_Rect to, SDL_Color mod);
    // The part of `rect` on the screen surface inside the clip, in `area`; false when none is.
    bool onScreen(SDL_Rect rect, SDL_Rect& area) const;
    // Fills `rect` of the screen surface, clipped, with the colour (blended unless opaque); false where
    // the backend cannot, as for blendOnScreen.
    bool fillOnScreen(SDL_Rect rect, SDL_Color color);
    void doPushClip(SDL_Rect rect);
    void doPopClip();

    // A mesh's own picture: drawn from vertices relative to `origin` (whole screen pixels), covering
    // `drawn` pixels of a target of `width` × `height`.
    struct MeshPicture {
        SDL_Texture* target = nullptr;
        int width = 0;
        int height = 0;
        TextureId texture = 0;
        uint64_t textureStamp = 0;
        uint64_t stamp = 0;
        SDL_Point origin{};
        SDL_Point drawn{};
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool used = false;
        bool copying = false; // its triangles wait in m_meshCopies
    };
    // A kept picture's triangles to copy, with its pixels locked: the copies of a frame run side by side
    // once the frame is resolved.
    struct MeshCopy {
        TexelSource from;
        TexelGrid to;
        MeshPicture* picture;
    };
    const Slot* find(TextureId texture) const;
    // The SDL texture, made now from lent pixels if it was not yet.
    SDL_Texture* lookup(TextureId texture);
    SDL_Texture* makeSdlTexture(const uint8_t* straightArgb, int width, int height, int stride);
    void applyClip();
    bool software() const;
    // Whether the software renderer draws straight into the screen's pixels at scale 1: what kept mesh
    // pictures, partial redraws and the backend's own blend need.
    bool drawsInPlace() const;
    bool redrawMeshPicture(MeshPicture& picture, TextureId source, const int* indices, size_t indexCount,
                           int width, int height);
    // Where a kept picture drawn for other vertices serves these: its screen offset, if every corner
    // lies within kMeshSlack of it once moved by whole pixels.
    static std::optional<SDL_Point> reusable(const MeshPicture& picture, TextureId texture, uint64_t stamp,
                                             const DrawVertex* vertices, size_t vertexCount,
                                             const int* indices, size_t indexCount);
    void copyMeshPictures();
    void dropUnusedMeshPictures();

    SDL_Renderer* m_renderer;
    SDL_Surface* m_screen = nullptr;
    SlotMap<Slot> m_textures; // a TextureId is its slot's index + 1, so that 0 names none
    std::vector<SDL_Rect> m_clips;
    std::vector<SDL_Vertex> m_scratch;
    std::vector<uint32_t> m_uploadScratch;
    std::unordered_map<MeshKey, MeshPicture> m_meshPictures;
    std::vector<SDL_Vertex> m_meshScratch;
    std::vector<MeshCopy> m_meshCopies;
    HelperThreads m_helpers; // share out the copies; asleep between frames
    std::vector<int> m_keptIndices;   // a folded mesh's triangles that go into its picture
    std::vector<int> m_directIndices; // and those drawn directly over it
    uint64_t m_meshRedraws = 0;
    mutable int m_software = -1; // unknown until asked
    Recording m_frame;           // as recorded this frame
    Recording m_lastFrame;       // as recorded the last time a frame was resolved
    Recording m_draw;            // this frame as drawn
    Recording m_drawn;           // what the screen shows
    std::vector<SDL_Rect> m_bounds, m_drawnBounds;
    std::vector<bool> m_whole; // this frame's scaled blits, which a part must take whole
    std::vector<SDL_Rect> m_changes;
    bool m_recording = false;
    int m_recordedClips = 0;
    bool m_mustDraw = true;
    uint64_t m_stamps = 0; // the last stamp given to a texture's or a mesh picture's pixels
    int64_t m_lastDrawnArea = 0;
    Vec2 m_drawnSize;

    // Renderer state saved by beginFrame.
    SDL_Color m_savedColour{};
    SDL_BlendMode m_savedBlend = SDL_BLENDMODE_NONE;
    bool m_savedClipEnabled = false;
    SDL_Rect m_savedClip{};
};

} // namespace purrnal
