#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Image.h"

#include <map>
#include <string>
#include <vector>

namespace purrnal {

class Camera;
class Image;
class Node;
class PictureSource;
class Scene;
class Text;
class TextRenderer;

/// Draws a scene through a RenderBackend: first the full-screen cameras (lowest depth first), each with
/// its background and the World in tree order (meshes, sprites and texts, meshes ordered by their
/// sorting order); then every Canvas root in tree order (images, texts, input fields, sliders, scroll
/// pickers, and the cameras whose viewport is a canvas node, where that node comes). Fade groups
/// multiply the alpha of everything below them. Reads the scene, never changes it.
class SceneRenderer {
public:
    /// All three must outlive the renderer.
    SceneRenderer(RenderBackend& backend, PictureSource& pictures, TextRenderer& text);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws one frame of `scene` onto the backend's whole area. `time` (seconds of the frame clock)
    /// blinks the caret of a focused input field. Returns false when the frame looked exactly like the
    /// last one drawn, so nothing was drawn (see RenderBackend::endFrame).
    bool render(const Scene& scene, double time);
    /// The backend the renderer draws with.
    RenderBackend& backend() { return m_backend; }
    /// Drops everything kept for the last scene drawn; call before that scene is destroyed.
    void forgetScene();

    /// Texts kept as textures, one per label (and per shown picker cell).
    size_t cachedTextCount() const { return m_texts.size(); }

    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Affine operator*(const Affine& l) const {
            return {a * l.a + c * l.b, b * l.a + d * l.b,        a * l.c + c * l.d,
                    b * l.c + d * l.d, a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
        }
    };

private:
    struct Picture {
        TextureId texture = 0;
        Vec2 worldSize;
    };
    struct WorldItem {
        int order;
        const Node* node;
        Affine affine;
        float alpha;
    };

    const Picture& picture(const std::string& name);
    void preparePictures(const Scene& scene);
    // A disc of `rgb` (0xRRGGBB) with the radius in pixels, whose quarters are rounded boxes' corners.
    TextureId cornerTexture(int radiusPixels, uint32_t rgb = 0xffffff);
    void drawCamera(const Camera& camera, SDL_Rect area, bool clip);
    void collectWorld(const Node& node, const Affine& parent, float parentAlpha);
    void drawWorldItem(const WorldItem& item);
    void drawCanvas(const Node& node, const Affine& parent, float parentAlpha);
    bool offScreen(const std::array<Vec2, 4>& corners) const;
    void drawImage(const Node& node, const Image& image, const Affine& affine, float alpha, Vec2 size,
                   float fill);
    void drawRounded(const Affine& affine, Vec2 size, float radius, Color color);
    void drawSliced(TextureId texture, const Image::Slice& slice, const Affine& affine, Vec2 size,
                    Color colour);
    void drawText(const Node& node, const Text& text, const Affine& affine, float alpha, Vec2 box,
                  unsigned rectRevision);
    void drawPicker(const Node& node, const Affine& affine, float alpha);

    RenderBackend& m_backend;
    PictureSource& m_pictures;
    TextRenderer& m_textRenderer;
    TextCache m_texts;
    const Scene* m_scene = nullptr;
    double m_time = 0;
    Vec2 m_screen; // the drawing area of the frame being drawn, in pixels
    std::map<std::string, Picture, std::less<>> m_pictureTextures;
    static constexpr size_t kMostCornerDiscs = 64;
    std::map<std::pair<int, uint32_t>, TextureId> m_corners;
    std::multimap<const Node*, const Camera*> m_viewportCameras;
    std::vector<WorldItem> m_worldItems;
    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace purrnal
