#pragma once

#include "platform/scene/SlotMap.h"
#include "platform/scene/Vector.h"

#include <SDL.h>

#include <array>
#include <cstdint>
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
/// asked for): a screen at rest costs no drawing. Outside a frame every call draws at once. The
/// SDL_Renderer must outlive the backend.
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

    /// A texture holding a copy of premultiplied ARGB32 pixels (Cairo's image layout), converted to the
    /// textures' form (toStraightAlpha) on the way; the caller keeps its pixels. The texture lives until
    /// destroyTexture or the backend's end. Returns 0 on failure.
    TextureId createTexture(const uint8_t* premultipliedArgb, int width, int height, int stride);
    /// A texture holding a copy of pixels already in the textures' form (toStraightAlpha's output, as a
    /// catalogue picture holds them), copied as they are; otherwise as createTexture.
    TextureId createStraightTexture(const uint8_t* straightArgb, int width, int height, int stride);
    /// Frees a texture made here; 0 and unknown ids are ignored.
    void destroyTexture(TextureId texture);
    /// Width and height in pixels of a live texture, (0, 0) otherwise.
    Vec2 textureSize(TextureId texture) const;
    /// How many textures are alive.
    size_t textureCount() const;

    /// Starts recording a frame.
    void beginFrame();
    /// Draws the recorded frame unless it is the same as the last one drawn (same calls, same textures),
    /// flushes, and puts back the renderer state it changed. Returns whether it drew.
    bool endFrame();
    /// Makes the next endFrame draw even an unchanged frame (the target lost its pixels, a screenshot).
    void invalidate() { m_mustDraw = true; }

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
    /// times slower than the blit, and a mesh that did not change since the last frame is not drawn
    /// again. Keys not drawn during a frame lose their picture at endFrame.
    void drawMesh(MeshKey key, TextureId texture, const std::vector<DrawVertex>& vertices,
                  const std::vector<int>& indices);
    /// How many meshes keep a picture of their own (0 where the renderer draws them directly).
    size_t meshPictureCount() const { return m_meshPictures.size(); }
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
    };
    // One recorded drawing call; vertices and indices live in the frame's shared arrays.
    struct Command {
        enum class Kind : uint8_t { Fill, Quad, Triangles, Mesh, PushClip, PopClip };
        Kind kind = Kind::Fill;
        TextureId texture = 0;
        MeshKey key = 0;
        Color color;
        std::array<Vec2, 4> corners{};
        Vec2 uvMin, uvMax;
        SDL_Rect clip{};
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command& o) const {
            return kind == o.kind && texture == o.texture && key == o.key && color == o.color &&
                   corners == o.corners && uvMin == o.uvMin && uvMax == o.uvMax && clip.x == o.clip.x &&
                   clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h &&
                   firstVertex == o.firstVertex && vertexCount == o.vertexCount &&
                   firstIndex == o.firstIndex && indexCount == o.indexCount;
        }
    };
    struct Recording {
        std::vector<Command> commands;
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        void clear() { commands.clear(), vertices.clear(), indices.clear(); }
        bool operator==(const Recording&) const = default;
    };
    Command& record(Command::Kind kind, const std::vector<DrawVertex>* vertices = nullptr,
                    const std::vector<int>* indices = nullptr);
    void replay();
    void doFill(Color color);
    void doQuad(TextureId texture, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax, Color color);
    void doTriangles(TextureId texture, const DrawVertex* vertices, size_t vertexCount, const int* indices,
                     size_t indexCount);
    void doMesh(MeshKey key, TextureId texture, const DrawVertex* vertices, size_t vertexCount,
                const int* indices, size_t indexCount);
    void doPushClip(SDL_Rect rect);
    void doPopClip();

    // A mesh's own picture: drawn at `origin` (whole pixels) from vertices relative to it.
    struct MeshPicture {
        SDL_Texture* target = nullptr;
        int width = 0;
        int height = 0;
        TextureId texture = 0;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool used = false;
    };
    const Slot* find(TextureId texture) const;
    SDL_Texture* lookup(TextureId texture) const;
    void applyClip();
    bool keepsMeshPictures();
    bool redrawMeshPicture(MeshPicture& picture, SDL_Texture* source, const int* indices, size_t indexCount,
                           int width, int height);
    void dropUnusedMeshPictures();

    SDL_Renderer* m_renderer;
    SlotMap<Slot> m_textures; // a TextureId is its slot's index + 1, so that 0 names none
    std::vector<SDL_Rect> m_clips;
    std::vector<SDL_Vertex> m_scratch;
    std::vector<uint32_t> m_uploadScratch;
    std::unordered_map<MeshKey, MeshPicture> m_meshPictures;
    std::vector<SDL_Vertex> m_meshScratch;
    std::vector<int> m_keptIndices;   // a folded mesh's triangles that go into its picture
    std::vector<int> m_directIndices; // and those drawn directly over it
    uint64_t m_meshRedraws = 0;
    int m_meshPictureSupport = -1; // unknown until the first mesh
    Recording m_frame;
    Recording m_lastDrawn;
    bool m_recording = false;
    int m_recordedClips = 0;
    bool m_mustDraw = true;
    uint64_t m_textureChanges = 0; // textures made or freed; a frame drawn with others must be drawn anew
    uint64_t m_textureChangesDrawn = ~uint64_t{0};

    // Renderer state saved by beginFrame.
    SDL_Color m_savedColour{};
    SDL_BlendMode m_savedBlend = SDL_BLENDMODE_NONE;
    bool m_savedClipEnabled = false;
    SDL_Rect m_savedClip{};
};

} // namespace purrnal
