/*
 * Draws a scene as one backend frame: the World nodes seen by each full-screen camera in depth
 * order, then the Canvas trees on top. render fills the state the other methods read (scene, time,
 * screen size, viewport cameras) before it calls them. World nodes are first gathered into a list
 * and sorted, while canvas nodes are drawn as the tree is walked, and a canvas node that serves as
 * a viewport calls back into the camera path. Transforms and fades multiply on the way down, so
 * the drawing methods at the end get finished matrices. Picture, corner and text textures are kept
 * between frames.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/PictureSource.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/NodeRef.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollPicker.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace purrnal {

namespace {

using Affine = SceneRenderer::Affine;

// Scale is applied first, then rotation (degrees, counter-clockwise with y up), then the move. (a,
// b) is where the local x axis lands and (c, d) where the y axis does: 90 degrees with scale 2
// sends (1, 0) to (0, 2).
Affine localAffine(const Node& node, Vec3 position) {
    float r = node.rotation() * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    Vec3 s = node.scale();
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, position.x, position.y};
}

Affine translate(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

// The length of the transformed x axis, so rotation does not change it and a mirrored axis still
// gives a positive scale.
float scaleX(const Affine& m) {
    return std::sqrt(m.a * m.a + m.b * m.b);
}
float scaleY(const Affine& m) {
    return std::sqrt(m.c * m.c + m.d * m.d);
}
// Turns a scale into an integer for a text stamp, in steps of 1/1024: 1.5 becomes 1536. Float
// noise smaller than a step then mostly leaves the stamp equal, and the raster is kept.
long quantized(float s) {
    return std::lround(s * 1024.f);
}

Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// Corners of a local box from (x0, y0) (bottom left) to (x1, y1), in the backend's order: top left,
// top right, bottom right, bottom left of the picture.
std::array<Vec2, 4> boxCorners(const Affine& m, float x0, float y0, float x1, float y1) {
    return {m.apply({x0, y1}), m.apply({x1, y1}), m.apply({x1, y0}), m.apply({x0, y0})};
}

// The upright pixel box around four corners. Both edges are rounded and the width is their
// difference, so boxes that share an edge meet on the same pixel: 10.4 to 20.6 gives x 10 and
// width 11. A rotated box yields its bounding box.
SDL_Rect pixelBounds(const std::array<Vec2, 4>& corners) {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    int x = static_cast<int>(std::lround(minX)), y = static_cast<int>(std::lround(minY));
    return {x, y, static_cast<int>(std::lround(maxX)) - x, static_cast<int>(std::lround(maxY)) - y};
}

// A node without a FadeGroup counts as 1, which leaves the product passed down the tree unchanged.
float fadeOf(const Node& node) {
    const FadeGroup* fade = node.get<FadeGroup>();
    return fade ? fade->alpha() : 1.f;
}

} // namespace

SceneRenderer::SceneRenderer(RenderBackend& backend, PictureSource& pictures, TextRenderer& text)
    : m_backend(backend), m_pictures(pictures), m_textRenderer(text), m_texts(backend, text) {}

// Uses the backend to free the textures, so the backend must still be alive here. Pictures that
// failed are stored with texture 0, which destroyTexture ignores.
SceneRenderer::~SceneRenderer() {
    for (auto& [name, picture] : m_pictureTextures)
        m_backend.destroyTexture(picture.texture);
    for (auto& [radius, texture] : m_corners)
        m_backend.destroyTexture(texture);
}

// Scenes are told apart by address alone, so a new scene built where an old one stood would pass
// for it. Clearing the pointer makes the next render drop its texts and prepare pictures afresh.
void SceneRenderer::forgetScene() {
    m_texts.clear();
    m_scene = nullptr;
}

// Looks a picture up by name and makes its texture on first use. A name without pixels is stored
// too, with texture 0, so the source is not asked again for it in later frames.
const SceneRenderer::Picture& SceneRenderer::picture(const std::string& name) {
    auto it = m_pictureTextures.find(name);
    if (it != m_pictureTextures.end())
        return it->second;
    Picture made;
    if (auto pixels = m_pictures.pixels(name)) {
        // The pixels are lent, not copied: the source has to keep them unchanged until the
        // destructor gives the texture back.
        made.texture = m_backend.lendTexture(pixels->data, pixels->width, pixels->height, pixels->stride);
        made.worldSize = pixels->worldSize;
    }
    return m_pictureTextures.emplace(name, made).first->second;
}

// Returns the disc for a radius and colour, drawing it with Cairo on first use. The radius is
// clamped before the lookup, so 600 and 512 share one entry; drawRounded repeats this clamp when
// it works out texture coordinates.
TextureId SceneRenderer::cornerTexture(int radiusPixels, uint32_t rgb) {
    radiusPixels = std::clamp(radiusPixels, 1, 512);
    if (auto it = m_corners.find({radiusPixels, rgb}); it != m_corners.end())
        return it->second;
    // An antialiased disc; its quarters are the corners of rounded boxes of this radius.
    int size = radiusPixels * 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, (rgb >> 16 & 0xff) / 255.0, (rgb >> 8 & 0xff) / 255.0, (rgb & 0xff) / 255.0);
    cairo_arc(cr, radiusPixels, radiusPixels, radiusPixels, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Cairo must finish its pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    TextureId texture = m_backend.createTexture(cairo_image_surface_get_data(surface), size, size,
                                                cairo_image_surface_get_stride(surface));
    // createTexture has copied and converted the pixels, so the surface can go at once.
    cairo_surface_destroy(surface);
    m_corners.emplace(std::pair{radiusPixels, rgb}, texture);
    return texture;
}

// Hands the source, in one call, the names of the pictures that visible, active World meshes need
// and that have no texture yet. It makes no textures itself: picture does that when a mesh is
// first drawn.
void SceneRenderer::preparePictures(const Scene& scene) {
    // The World's meshes are the crowd (forty cats on the home screen); the canvas's few pictures are left
    // to the frame, which knows which of them are on the screen.
    std::vector<std::string> names;
    scene.walk([&](Node& node) {
        const MeshRenderer* mesh = node.get<MeshRenderer>();
        if (mesh && mesh->visible && !mesh->picture.empty() && node.space() == Space::World &&
            node.activeInHierarchy() && !m_pictureTextures.contains(mesh->picture))
            names.push_back(mesh->picture);
    });
    m_pictures.prepare(names);
}

// Draws one frame and returns whether the backend really drew, which is false when the recorded
// calls match the last frame.
bool SceneRenderer::render(const Scene& scene, double time) {
    // A new scene's nodes have nothing to do with the cached texts of the old one, so these go
    // before anything is drawn.
    if (m_scene != &scene) {
        m_texts.clear();
        preparePictures(scene);
    }
    m_scene = &scene;
    m_time = time;
    m_texts.prune();
    m_backend.beginFrame();
    Vec2 screen = m_backend.size();
    m_screen = screen;

    std::vector<const Camera*> fullScreen;
    // The map holds bare pointers to nodes and cameras, so it is rebuilt each frame instead of
    // outliving a node that was removed.
    m_viewportCameras.clear();
    scene.walk([&](Node& node) {
        if (node.space() != Space::World || !node.activeInHierarchy())
            return;
        const Camera* camera = node.get<Camera>();
        if (!camera || !camera->enabled)
            return;
        // A camera without a viewport node covers the screen; the others wait until drawCanvas
        // reaches their node, so they appear at that node's place in the canvas order.
        if (camera->viewport.empty())
            fullScreen.push_back(camera);
        else
            m_viewportCameras.emplace(camera->viewport.get(), camera);
    });
    // Lower depth is drawn first and ends up underneath. The stable sort keeps cameras of equal
    // depth in walk order, so they do not swap between frames.
    std::stable_sort(fullScreen.begin(), fullScreen.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // Without a full-screen camera no background fill covers the screen, and the canvas may leave
    // gaps that would show old pixels.
    if (fullScreen.empty())
        m_backend.fill({0, 0, 0, 1});
    SDL_Rect whole{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    for (const Camera* camera : fullScreen)
        drawCamera(*camera, whole, false);

    for (size_t i = 0; i < scene.rootCount(); ++i) {
        const Node& root = scene.rootAt(i);
        if (root.space() != Space::Canvas)
            continue;
        const CanvasScaler* scaler = root.get<CanvasScaler>();
        float k = scaler ? scaler->unitsPerPixel(screen) : 1.f;
        // Canvas units have their origin at the screen's centre with y up; pixels start at the top
        // left with y down. With k = 2 on an 800 × 600 screen, (100, 50) lands at (450, 275).
        Affine toPixels{1 / k, 0, 0, -1 / k, screen.x / 2, screen.y / 2};
        drawCanvas(root, toPixels, 1);
    }
    return m_backend.endFrame();
}

// Draws the World through one camera into a pixel area. The early return comes before pushClip, so
// each push has its popClip. The item list is shared by all cameras and refilled for each; drawing
// an item must therefore not lead back here.
void SceneRenderer::drawCamera(const Camera& camera, SDL_Rect area, bool clip) {
    if (area.w <= 0 || area.h <= 0 || camera.orthographicSize <= 0)
        return;
    if (clip)
        m_backend.pushClip(area);
    m_backend.fill(camera.background);
    // orthographicSize is half the visible height in world units. An area 600 pixels high with
    // size 5 gives 60 pixels per unit, and the camera's position falls on the area's centre. The
    // width shown follows from the area's shape.
    float pixelsPerUnit = static_cast<float>(area.h) / (2 * camera.orthographicSize);
    Vec3 eye = camera.node().worldPosition();
    Affine toPixels{pixelsPerUnit,
                    0,
                    0,
                    -pixelsPerUnit,
                    static_cast<float>(area.x) + static_cast<float>(area.w) / 2 - eye.x * pixelsPerUnit,
                    static_cast<float>(area.y) + static_cast<float>(area.h) / 2 + eye.y * pixelsPerUnit};
    m_worldItems.clear();
    for (size_t i = 0; i < m_scene->rootCount(); ++i) {
        const Node& root = m_scene->rootAt(i);
        if (root.space() == Space::World)
            collectWorld(root, toPixels, 1);
    }
    // Items of equal order stay in tree order, so a parent is drawn before its children and
    // siblings keep their sequence.
    std::stable_sort(m_worldItems.begin(), m_worldItems.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& item : m_worldItems)
        drawWorldItem(item);
    if (clip)
        m_backend.popClip();
}

// Adds a node and its subtree to the list with their final pixel transforms. An inactive or fully
// faded node ends the walk there, its children included. Fades multiply: 0.5 inside 0.5 gives
// 0.25.
void SceneRenderer::collectWorld(const Node& node, const Affine& parent, float parentAlpha) {
    if (!node.activeSelf())
        return;
    Affine affine = parent * localAffine(node, node.localPosition());
    float alpha = parentAlpha * fadeOf(node);
    if (alpha <= 0)
        return;
    // One entry per node, even when it has a mesh and an Image or Text as well: drawWorldItem
    // draws them all together, at the mesh's order. Without a visible mesh the order is 0.
    if (const MeshRenderer* mesh = node.get<MeshRenderer>(); mesh && mesh->visible)
        m_worldItems.push_back({mesh->sortingOrder, &node, affine, alpha});
    else if (node.get<Image>() || node.get<Text>())
        m_worldItems.push_back({0, &node, affine, alpha});
    for (size_t i = 0; i < node.childCount(); ++i)
        collectWorld(node.childAt(i), affine, alpha);
}

void SceneRenderer::drawWorldItem(const WorldItem& item) {
    const Node& node = *item.node;
    const UiRect* rect = node.get<UiRect>();
    if (const MeshRenderer* mesh = node.get<MeshRenderer>(); mesh && mesh->visible) {
        size_t count = mesh->vertices.size();
        // The backend indexes the vertices without a check of its own, so a list with an
        // incomplete triangle or an index outside the vertices is not drawn at all.
        bool valid = mesh->triangles.size() % 3 == 0 &&
                     std::all_of(mesh->triangles.begin(), mesh->triangles.end(),
                                 [count](int i) { return i >= 0 && static_cast<size_t>(i) < count; });
        if (valid && !mesh->triangles.empty()) {
            TextureId texture = mesh->picture.empty() ? 0 : picture(mesh->picture).texture;
            Color colour = withAlpha(mesh->color, item.alpha);
            bool hasUv = mesh->uvs.size() == count;
            m_vertices.resize(count);
            for (size_t i = 0; i < count; ++i) {
                // Picture UVs start at the lower left; SDL's start at the top left.
                Vec2 uv = hasUv ? Vec2{mesh->uvs[i].x, 1 - mesh->uvs[i].y} : Vec2{};
                m_vertices[i] = {item.affine.apply(mesh->vertices[i].xy()), uv, colour};
            }
            NodeRef ref(&node);
            // The key joins the node's slot index (high 32 bits) and generation (low 32), widened
            // before the shift. It stays the same from frame to frame, which lets the backend keep
            // the mesh's picture, and a later node in the same slot with another generation gets a
            // different key.
            m_backend.drawMesh(MeshKey{ref.index()} << 32 | ref.generation(), texture, m_vertices,
                               mesh->triangles);
        }
    }
    if (const Image* image = node.get<Image>(); image && image->enabled) {
        // A World image need not have a UiRect: it then takes its picture's world size, or one
        // unit square when it is a plain colour.
        Vec2 size =
            rect ? rect->size() : (image->picture.empty() ? Vec2{1, 1} : picture(image->picture).worldSize);
        drawImage(node, *image, item.affine, item.alpha, size, 1);
    }
    if (const Text* text = node.get<Text>(); text && text->enabled)
        drawText(node, *text, item.affine, item.alpha, rect ? rect->size() : Vec2{},
                 rect ? rect->revision() : 0);
}

// Draws a node, then its children over it. Within a node the order is image, viewport cameras,
// text, picker cells. Slider, input field and picker parts are recognised by child name and parent
// component, so renaming such a child changes how it is drawn.
void SceneRenderer::drawCanvas(const Node& node, const Affine& parent, float parentAlpha) {
    if (!node.activeSelf())
        return;
    float alpha = parentAlpha * fadeOf(node);
    if (alpha <= 0)
        return;
    const Node* up = node.parent();
    const Slider* slider = up ? up->get<Slider>() : nullptr;
    const UiRect* sliderRect = slider ? up->get<UiRect>() : nullptr;
    const InputField* field = up ? up->get<InputField>() : nullptr;
    // A field shows what is being composed in place of its placeholder.
    if (field && node.name() == "Placeholder" && !field->composition().empty())
        return;
    // A picker's "Text" child is the style of its cells, not a label of its own.
    if (up && up->get<ScrollPicker>() && node.name() == "Text")
        return;

    Vec3 position = node.localPosition();
    float fill = 1;
    // The handle's own x is replaced at draw time, and the node itself stays untouched. A value of
    // 0.75 on a slider 200 wide puts it 50 to the right of the centre.
    if (slider && sliderRect && node.name() == "Handle")
        position.x = (slider->normalizedValue() - 0.5f) * sliderRect->size().x;
    if (slider && node.name() == "Fill")
        fill = slider->normalizedValue();
    Affine affine = parent * localAffine(node, position);

    const UiRect* rect = node.get<UiRect>();
    if (const Image* image = node.get<Image>(); image && image->enabled && rect)
        drawImage(node, *image, affine, alpha, rect->size(), fill);
    if (rect) {
        // Several cameras may share one viewport node; each draws over the one before, clipped to
        // the node's pixel box.
        auto [first, last] = m_viewportCameras.equal_range(&node);
        for (auto it = first; it != last; ++it) {
            Vec2 h = rect->size() * 0.5f;
            drawCamera(*it->second, pixelBounds(boxCorners(affine, -h.x, -h.y, h.x, h.y)), true);
        }
    }
    if (const Text* text = node.get<Text>(); text && text->enabled)
        drawText(node, *text, affine, alpha, rect ? rect->size() : Vec2{}, rect ? rect->revision() : 0);
    if (node.get<ScrollPicker>() && rect)
        drawPicker(node, affine, alpha);
    // A scroll view shows its content only inside its own box.
    const bool clips = rect && node.get<ScrollView>();
    // Only the children are clipped; the view's own image and text are already drawn. The clip is
    // an upright rectangle, so a rotated view clips to its bounding box.
    if (clips) {
        Vec2 h = rect->size() * 0.5f;
        m_backend.pushClip(pixelBounds(boxCorners(affine, -h.x, -h.y, h.x, h.y)));
    }
    for (size_t i = 0; i < node.childCount(); ++i)
        drawCanvas(node.childAt(i), affine, alpha);
    if (clips)
        m_backend.popClip();
}

// Compares the bounding box of the corners with the screen. A rotated box close to a screen corner
// may count as visible though it is not, which costs a draw but loses nothing.
bool SceneRenderer::offScreen(const std::array<Vec2, 4>& corners) const {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // A pixel of margin: nothing drawn inside these corners can reach a pixel of the screen.
    return maxX < -1 || maxY < -1 || minX > m_screen.x + 1 || minY > m_screen.y + 1;
}

void SceneRenderer::drawImage(const Node&, const Image& image, const Affine& affine, float alpha, Vec2 size,
                              float fill) {
    Color colour = withAlpha(image.color, alpha);
    float x0 = -size.x / 2, y0 = -size.y / 2, x1 = size.x / 2, y1 = size.y / 2;
    // A partial fill keeps the left edge and pulls in the right: 0.25 of a box 200 wide runs from
    // -100 to -50. The texture's u range is cut by the same fraction below, so the picture is
    // revealed, not squeezed.
    x1 = x0 + (x1 - x0) * std::clamp(fill, 0.f, 1.f);
    // Pages beside the one shown are laid out off the screen: their pictures wait until they are seen.
    if (offScreen(boxCorners(affine, x0, y0, x1, y1)))
        return;
    if (image.picture.empty()) {
        // drawRounded works around its own origin, so the transform is moved to the middle of the
        // filled part, -75 in the example of a quarter fill.
        if (image.cornerRadius > 0)
            drawRounded(affine * translate((x0 + x1) / 2, 0), {x1 - x0, y1 - y0}, image.cornerRadius, colour);
        else
            m_backend.drawQuad(0, boxCorners(affine, x0, y0, x1, y1), {0, 0}, {1, 1}, colour);
        return;
    }
    const Picture& pic = picture(image.picture);
    if (!pic.texture)
        return;
    // Shrinks the side that is too long so the picture fits inside the box, centred. A square
    // picture in a 200 × 100 box becomes 100 × 100, from x -50 to 50. A partial fill skips this,
    // since its right edge is already set.
    if (image.preserveAspect && fill >= 1) {
        Vec2 px = m_backend.textureSize(pic.texture);
        float boxAspect = size.x / size.y, picAspect = px.x / px.y;
        if (picAspect > boxAspect) {
            float h = size.x / picAspect;
            y0 = -h / 2, y1 = h / 2;
        } else {
            float w = size.y * picAspect;
            x0 = -w / 2, x1 = w / 2;
        }
    }
    if (image.slice.any() && fill >= 1) {
        drawSliced(pic.texture, image.slice, affine, size, colour);
        return;
    }
    m_backend.drawQuad(pic.texture, boxCorners(affine, x0, y0, x1, y1), {0, 0},
                       {std::clamp(fill, 0.f, 1.f), 1}, colour);
}

namespace {

// One axis of a nine-slice: spans of the box (from its low end) and of the texture (0 … 1), the rims
// whole and the middle in whole tiles.
struct SliceSpan {
    float from, to, uvFrom, uvTo;
};

// Splits one axis into a low rim, middle tiles and a high rim. Length 104, a 30-pixel texture,
// rims of 10 and scale 1 leave a middle of 84 for tiles of 10: 8.4 rounds to 8 tiles, each
// stretched to 10.5.
std::vector<SliceSpan> sliceAxis(float length, float texturePixels, float lowRim, float highRim,
                                 float scale) {
    // Each rim may take at most half the length, so in a small box the rims are squeezed instead
    // of overlapping: a length of 15 gives 7.5 each and no middle.
    const float low = std::min(lowRim * scale, length / 2), high = std::min(highRim * scale, length / 2);
    const float middle = length - low - high;
    const float tile = (texturePixels - lowRim - highRim) * scale;
    std::vector<SliceSpan> spans;
    spans.push_back({0, low, 0, lowRim / texturePixels});
    // At least one tile is used, so a middle shorter than half a tile is still covered. A texture
    // whose rims leave no middle gets a single span.
    const int tiles = tile > 0 ? std::max(1, static_cast<int>(std::lround(middle / tile))) : 1;
    for (int i = 0; i < tiles && middle > 0; ++i)
        spans.push_back({low + middle * float(i) / float(tiles), low + middle * float(i + 1) / float(tiles),
                         lowRim / texturePixels, 1 - highRim / texturePixels});
    spans.push_back({length - high, length, 1 - highRim / texturePixels, 1});
    return spans;
}

} // namespace

void SceneRenderer::drawSliced(TextureId texture, const Image::Slice& slice, const Affine& affine, Vec2 size,
                               Color colour) {
    const Vec2 px = m_backend.textureSize(texture);
    if (px.x <= 0 || px.y <= 0)
        return;
    // Texture v runs downwards; the box's y upwards: rows are laid out from the top.
    const auto columns = sliceAxis(size.x, px.x, slice.left, slice.right, slice.scale);
    const auto rows = sliceAxis(size.y, px.y, slice.top, slice.bottom, slice.scale);
    // Slices meeting between pixels leave hairline gaps in the software rasteriser; an upright box puts
    // its seams on whole pixels.
    const bool upright = affine.b == 0 && affine.c == 0;
    for (const SliceSpan& row : rows) {
        for (const SliceSpan& column : columns) {
            // Rims of zero width and squeezed-out parts give empty spans, which have nothing to
            // draw.
            if (row.to <= row.from || column.to <= column.from)
                continue;
            auto corners = boxCorners(affine, -size.x / 2 + column.from, size.y / 2 - row.to,
                                      -size.x / 2 + column.to, size.y / 2 - row.from);
            if (upright) {
                for (Vec2& c : corners)
                    c = {std::round(c.x), std::round(c.y)};
            }
            m_backend.drawQuad(texture, corners, {column.uvFrom, row.uvFrom}, {column.uvTo, row.uvTo},
                               colour);
        }
    }
}

void SceneRenderer::drawRounded(const Affine& affine, Vec2 size, float radius, Color colour) {
    // A radius beyond half the shorter side would make the corners overlap; at exactly half, that
    // side is all curve and its middle slices are empty.
    float r = std::min({radius, size.x / 2, size.y / 2});
    if (r <= 0) {
        m_backend.drawQuad(0, boxCorners(affine, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2), {0, 0},
                           {1, 1}, colour);
        return;
    }
    // Nine slices over a 4 × 4 grid: the corners show the disc's quarters, the edges its middle row or
    // column, the centre its middle.
    float xs[4] = {-size.x / 2, -size.x / 2 + r, size.x / 2 - r, size.x / 2};
    // Rows run from the top down, so grid row 0 goes with texture v 0.
    float ys[4] = {size.y / 2, size.y / 2 - r, -size.y / 2 + r, -size.y / 2};
    float uv[4] = {0, 0.5f, 0.5f, 1};
    // Slices meeting between pixels leave hairline gaps in the software rasteriser; an upright box
    // puts its grid on whole pixels.
    bool upright = affine.b == 0 && affine.c == 0;
    m_vertices.clear();
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            Vec2 p = affine.apply({xs[col], ys[row]});
            if (upright)
                p = {std::round(p.x), std::round(p.y)};
            m_vertices.push_back({p, {uv[col], uv[row]}, colour});
        }
    }
    // The signs matter as well as the zeros: only with x to the right and y flipped is a slice's
    // first vertex its top left in pixels. Mirrored or rotated boxes take the triangle path below.
    if (upright && affine.a > 0 && affine.d < 0) {
        // Upright, the disc's middle row and column are opaque: the bands between the corners are plain
        // fills and the corners whole-pixel blits, many times cheaper than blended triangles.
        // A corner takes as many of the disc's texels as it has pixels (rounding to the pixel grid may
        // make it one short of the radius): an unscaled blit, which a partial redraw may clip exactly.
        // The disc has the box's colour, so only a fade modulates the blit: SDL's unmodulated blend is
        // the fast one.
        int discRadius = static_cast<int>(std::ceil(r * std::max(scaleX(affine), scaleY(affine))));
        uint32_t rgb = colour.rgb24();
        // Past a few dozen discs (a box whose colour animates) the white one is tinted instead.
        bool own = m_corners.size() < kMostCornerDiscs || m_corners.contains({discRadius, rgb});
        TextureId disc = cornerTexture(discRadius, own ? rgb : 0xffffff);
        Color fade = own ? Color{1, 1, 1, colour.a} : colour;
        float texels = 2.f * static_cast<float>(std::clamp(discRadius, 1, 512));
        auto slice = [&](int fromIndex, int toIndex, bool textured) {
            const DrawVertex& from = m_vertices[static_cast<size_t>(fromIndex)];
            const DrawVertex& to = m_vertices[static_cast<size_t>(toIndex)];
            Vec2 pixels = to.position - from.position;
            if (pixels.x <= 0 || pixels.y <= 0)
                return;
            std::array<Vec2, 4> box{from.position, Vec2{to.position.x, from.position.y}, to.position,
                                    Vec2{from.position.x, to.position.y}};
            if (!textured)
                return m_backend.drawQuad(0, box, {0, 0}, {1, 1}, colour);
            // The left and top corners start at the disc's edge, the right and bottom ones end there.
            Vec2 uvMin = from.uv, uvMax = to.uv;
            // Takes one texel per pixel from the disc's outer edge. With a disc radius of 8 (16
            // texels across) and a corner of 7 pixels, a left corner shows u 0 to 7/16 and a right
            // one 9/16 to 1. A corner larger than the disc's quarter stretches the whole quarter
            // instead.
            if (pixels.x <= texels / 2 && pixels.y <= texels / 2) {
                (from.uv.x == 0 ? uvMax.x : uvMin.x) =
                    from.uv.x == 0 ? pixels.x / texels : 1 - pixels.x / texels;
                (from.uv.y == 0 ? uvMax.y : uvMin.y) =
                    from.uv.y == 0 ? pixels.y / texels : 1 - pixels.y / texels;
            }
            m_backend.drawQuad(disc, box, uvMin, uvMax, fade);
        };
        // Vertex row * 4 + column of the grid; the middle band spans the box's width.
        slice(0, 5, true), slice(1, 6, false), slice(2, 7, true);
        slice(4, 11, false);
        slice(8, 13, true), slice(9, 14, false), slice(10, 15, true);
        return;
    }
    TextureId corner =
        cornerTexture(static_cast<int>(std::lround(r * std::max(scaleX(affine), scaleY(affine)))));
    m_indices.clear();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            int i = row * 4 + col;
            // Two triangles per cell, sharing the diagonal from i to i + 5. The centre cell has i
            // = 5: 5, 6, 10 and 5, 10, 9.
            m_indices.insert(m_indices.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
        }
    }
    m_backend.drawTriangles(corner, m_vertices, m_indices);
}

// Draws a label, or the text of an input field, from a cached raster made at the final pixel size.
// The raster is mapped back to local units and through the full transform, so rotation acts on the
// quad and not on the text layout.
void SceneRenderer::drawText(const Node& node, const Text& text, const Affine& affine, float alpha, Vec2 box,
                             unsigned rectRevision) {
    float sx = scaleX(affine), sy = scaleY(affine);
    // The scales are divisors further down, so a node flattened to zero has to leave here.
    if (sx <= 0 || sy <= 0)
        return;
    const Node* up = node.parent();
    const InputField* field = up && node.name() == "Text" ? up->get<InputField>() : nullptr;
    bool editing = field && field->focused();
    // A label's raster never leaves its box: one wholly off the screen is not laid out until it is seen.
    if (!editing && box.x > 0 && box.y > 0 &&
        offScreen(boxCorners(affine, -box.x / 2, -box.y / 2, box.x / 2, box.y / 2)))
        return;
    std::string composition = editing ? field->composition() : std::string();

    TextStamp stamp{text.revision(), rectRevision, quantized(sx), quantized(sy), text.color(), composition};
    // Alpha is kept out of the stamp and applied to the quad instead, so fading a label does not
    // call for a new raster in each frame.
    stamp.color.a = 1;
    if (editing) {
        // The zero byte separates the composition from the numbers, so composed digits cannot be
        // mistaken for a caret position. Caret 3 with selection 1 to 3 adds "3,1,3" after it.
        stamp.extra += '\0' + std::to_string(field->caret()) + ',' + std::to_string(field->selectionStart()) +
                       ',' + std::to_string(field->selectionEnd());
    }
    // Slot 0 is the node's own text; picker cells use slots from 1, so both can live on one node.
    const CachedText& cached = m_texts.get(node, 0, stamp, [&] {
        TextRequest request{text.spans(),         composition,     text.color(),
                            text.fontSize() * sy, text.bold(),     text.wrap(),
                            text.horizontal(),    text.vertical(), {box.x * sx, box.y * sy}};
        if (editing) {
            request.caret = field->caret();
            request.selectionStart = field->selectionStart();
            request.selectionEnd = field->selectionEnd();
        }
        return request;
    });
    // Box pixels (top left origin, y down) to the node's local units (centred, y up).
    Vec2 half{cached.box.x / sx / 2, cached.box.y / sy / 2};
    // With a box of 200 × 100 pixels at scale 2, half is (50, 25): pixel (0, 0) becomes (-50, 25)
    // and pixel (200, 100) becomes (50, -25).
    auto local = [&](Vec2 p) { return Vec2{p.x / sx - half.x, half.y - p.y / sy}; };
    if (cached.texture) {
        Vec2 tl = local(cached.offset), br = local(cached.offset + cached.size);
        // The quad is tinted white because the raster has its own colours; only the alpha is
        // passed on.
        m_backend.drawQuad(cached.texture, boxCorners(affine, tl.x, br.y, br.x, tl.y), {0, 0}, {1, 1},
                           {1, 1, 1, text.color().a * alpha});
    }
    // The caret shows for the first half of each second, so m_time has to advance between frames
    // for it to blink. Its width is a sixteenth of the font's pixel size, but no less than 2: 48
    // pixels give 3.
    if (editing && std::fmod(m_time, 1.0) < 0.5) {
        float width = std::max(2.f, text.fontSize() * sy / 16);
        Vec2 tl = local(cached.caretTop), br = local(cached.caretTop + Vec2{width, cached.caretHeight});
        m_backend.drawQuad(0, boxCorners(affine, tl.x, br.y, br.x, tl.y), {0, 0}, {1, 1},
                           withAlpha(text.color(), alpha));
    }
}

// Draws the cells near the scroll offset as cached labels. The node must have both a ScrollPicker
// and a UiRect, which drawCanvas checks before the call.
void SceneRenderer::drawPicker(const Node& node, const Affine& affine, float alpha) {
    const ScrollPicker& picker = *node.get<ScrollPicker>();
    const UiRect& rect = *node.get<UiRect>();
    if (picker.cells().empty() || picker.cellHeight <= 0)
        return;
    const Node* styleNode = node.child("Text");
    const Text* style = styleNode ? styleNode->get<Text>() : nullptr;
    // Stands in when there is no "Text" child with a Text; it has to live as long as the look
    // reference, hence its place outside the condition.
    Text fallback;
    fallback.setFontSize(picker.cellHeight * 0.5f);
    const Text& look = style ? *style : fallback;

    Vec2 half = rect.size() * 0.5f;
    m_backend.pushClip(pixelBounds(boxCorners(affine, -half.x, -half.y, half.x, half.y)));
    float offset = picker.scrollOffset();
    // The offset counts cells. With a half height of 100 and cells of 40, reach is 3 + 1 = 4, so
    // offset 7.25 visits cells 3 to 11. The extra cell covers those partly scrolled in.
    int reach = static_cast<int>(std::ceil(half.y / picker.cellHeight)) + 1;
    int centre = static_cast<int>(std::lround(offset));
    int count = static_cast<int>(picker.cells().size());
    float sx = scaleX(affine), sy = scaleY(affine);
    for (int i = std::max(0, centre - reach); i <= std::min(count - 1, centre + reach); ++i) {
        // Cells further down the list sit lower; they fade toward the picker's edges.
        float y = (offset - static_cast<float>(i)) * picker.cellHeight;
        // Cells within 15% of the half height from the centre are fully opaque; beyond that alpha
        // falls in a straight line. At 80 of 100 it is 0.35, at the edge 0.15.
        float cellAlpha = alpha * std::clamp(1.15f - std::fabs(y) / half.y, 0.f, 1.f);
        if (cellAlpha <= 0)
            continue;
        Affine cell = affine * translate(0, y);
        const std::string& label = picker.cells()[static_cast<size_t>(i)];
        // The label itself is part of the stamp, so a slot whose cell text changes gets a new
        // raster even though the revision given here is fixed at 0.
        TextStamp stamp{0, rect.revision(), quantized(sx), quantized(sy), look.color(), label};
        stamp.color.a = 1;
        const CachedText& cached = m_texts.get(node, i + 1, stamp, [&] {
            return TextRequest{{{label, std::nullopt}},
                               {},
                               look.color(),
                               look.fontSize() * sy,
                               look.bold(),
                               false,
                               Align::Center,
                               Align::Center,
                               Vec2{rect.size().x * sx, picker.cellHeight * sy}};
        });
        if (!cached.texture)
            continue;
        Vec2 box{cached.box.x / sx / 2, cached.box.y / sy / 2};
        Vec2 tl{cached.offset.x / sx - box.x, box.y - cached.offset.y / sy};
        Vec2 br{(cached.offset.x + cached.size.x) / sx - box.x,
                box.y - (cached.offset.y + cached.size.y) / sy};
        m_backend.drawQuad(cached.texture, boxCorners(cell, tl.x, br.y, br.x, tl.y), {0, 0}, {1, 1},
                           {1, 1, 1, look.color().a * cellAlpha});
    }
    m_backend.popClip();
}

} // namespace purrnal
