/*
 * Records the drawing calls made between beginFrame and endFrame, compares them with the frame
 * before, and repaints as little of the screen as it can. endFrame turns the recording into the
 * calls to make (resolve), works out where they land (measure), picks the changed parts
 * (findChanges) and runs the calls for those parts (replay); calls made outside a frame are
 * carried out at once. Meshes that keep their shape are drawn once into a picture of their own and
 * then blitted. On an unscaled software renderer with a suitable screen surface, fills and
 * unscaled blits write the pixels directly, after flushing what SDL has queued; the rest goes
 * through SDL.
 */
#include "platform/render/RenderBackend.h"

#include "platform/art/HelperThreads.h"
#include "platform/art/StraightAlpha.h"
#include "platform/render/TexelTriangles.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <ranges>
#include <span>

namespace purrnal {

namespace {

SDL_Color toSdl(Color c) {
    return {Color::byte(c.r), Color::byte(c.g), Color::byte(c.b), Color::byte(c.a)};
}

// Whether two triangles' insides overlap by more than `slack` pixels (so neighbours that share an edge
// or a corner do not count): no edge of either separates them (separating axes).
bool overlap(const std::array<Vec2, 3>& p, const std::array<Vec2, 3>& q, float slack) {
    // Tries the edges of `a` alone as separating lines, which is why overlap() asks it both ways
    // round.
    auto separated = [slack](const std::array<Vec2, 3>& a, const std::array<Vec2, 3>& b) {
        for (int e = 0; e < 3; ++e) {
            Vec2 from = a[e], to = a[(e + 1) % 3];
            Vec2 normal{to.y - from.y, from.x - to.x};
            float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
            // An edge of no length has no direction, and dividing by its length would spoil the
            // distances.
            if (length < 1e-6f)
                continue;
            auto side = [&](Vec2 v) {
                return ((v.x - from.x) * normal.x + (v.y - from.y) * normal.y) / length;
            };
            // The triangle may wind either way, so its own third corner tells which side of the
            // edge is inside. With a slack of 0.5, a triangle reaching 0.3 pixels past the edge
            // still counts as apart, one reaching 0.8 does not.
            float third = side(a[(e + 2) % 3]);
            float sign = third >= 0 ? 1.f : -1.f;
            // b lies wholly on the far side of this edge (touching within the slack counts as apart).
            if (sign * side(b[0]) <= slack && sign * side(b[1]) <= slack && sign * side(b[2]) <= slack)
                return true;
        }
        return false;
    };
    return !separated(p, q) && !separated(q, p);
}

// Splits a triangle list where a fold turned triangles over: those, and every triangle they overlap, go
// to `direct` in their order; the rest, which overlap nothing, to `kept`. Returns false (filling
// neither) when nothing is turned over. Degenerate triangles face either way.
bool splitFolds(const DrawVertex* vertices, const int* indices, size_t indexCount, std::vector<int>& kept,
                std::vector<int>& direct) {
    size_t count = indexCount / 3;
    std::vector<std::array<Vec2, 3>> corners(count);
    std::vector<int> facing(count);
    float total = 0;
    for (size_t t = 0; t < count; ++t) {
        for (size_t k = 0; k < 3; ++k)
            corners[t][k] = vertices[static_cast<size_t>(indices[3 * t + k])].position;
        Vec2 a = corners[t][0], b = corners[t][1], c = corners[t][2];
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        facing[t] = area > 0 ? 1 : area < 0 ? -1 : 0;
        total += area;
    }
    // The sign of the summed areas decides which way the mesh faces, so a few large triangles
    // outweigh many small ones. A sum of zero counts as positive.
    int way = total >= 0 ? 1 : -1;
    std::vector<bool> near(count, false);
    bool folded = false;
    for (size_t t = 0; t < count; ++t) {
        // A triangle without area has facing 0, which matches neither way, so it does not count as
        // turned over.
        if (facing[t] != -way)
            continue;
        folded = near[t] = true;
        // Triangles before and after t are both tested, since a fold can lie over either. Two
        // triangles that face the right way are not compared with each other.
        for (size_t u = 0; u < count; ++u)
            near[u] = near[u] || (u != t && overlap(corners[t], corners[u], 0.5f));
    }
    if (!folded)
        return false;
    kept.clear(), direct.clear();
    // Walking the list in order keeps the drawing order inside both lists.
    for (size_t t = 0; t < count; ++t) {
        std::vector<int>& to = near[t] ? direct : kept;
        to.insert(to.end(), indices + 3 * t, indices + 3 * t + 3);
    }
    return true;
}

// Expects the corners as top left, top right, bottom right, bottom left and compares them exactly.
// A mirrored, flipped or empty quad fails the last two tests and so takes the path for general
// shapes.
bool isAxisAligned(const std::array<Vec2, 4>& c) {
    return c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x && c[1].x > c[0].x &&
           c[3].y > c[0].y;
}

} // namespace

RenderBackend::RenderBackend(SDL_Renderer* renderer, SDL_Surface* screen) : m_renderer(renderer) {
    assert(renderer && "RenderBackend needs a renderer");
    // Writing pixels directly treats the surface as plain 32-bit ARGB memory. A surface of another
    // format, or one that must be locked first, is not taken, and drawing then stays with SDL.
    if (screen && screen->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(screen))
        m_screen = screen;
}

// The renderer is not owned here, but it must still exist: destroying an SDL renderer frees its
// textures too, and they would then be freed twice.
RenderBackend::~RenderBackend() {
    for (auto& [key, picture] : m_meshPictures) {
        if (picture.target)
            SDL_DestroyTexture(picture.target);
    }
    for (SlotId id : m_textures.ids())
        SDL_DestroyTexture(m_textures.get(id)->texture);
}

Vec2 RenderBackend::size() const {
    // SDL reports a logical size of 0 x 0 when none is set; the output size in pixels stands in
    // for it.
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(m_renderer, &w, &h);
    if (w == 0 || h == 0)
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

TextureId RenderBackend::createTexture(const uint8_t* premultipliedArgb, int width, int height, int stride) {
    if (width <= 0 || height <= 0)
        return 0;
    // The scratch buffer is shared by successive uploads. That works because SDL_UpdateTexture
    // copies the pixels before the next call overwrites them.
    m_uploadScratch.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    toStraightAlpha(premultipliedArgb, width, height, stride, m_uploadScratch.data());
    return createStraightTexture(reinterpret_cast<const uint8_t*>(m_uploadScratch.data()), width, height,
                                 width * 4);
}

TextureId RenderBackend::createStraightTexture(const uint8_t* straightArgb, int width, int height,
                                               int stride) {
    if (width <= 0 || height <= 0)
        return 0;
    SDL_Texture* texture = makeSdlTexture(straightArgb, width, height, stride);
    if (!texture)
        return 0;
    // Ids are the slot index plus one, so slot 0 becomes id 1 and 0 stays free to mean "no
    // texture". The new stamp tells this texture from an earlier one that had the same id.
    return m_textures.insert({texture, width, height, ++m_stamps}).index + 1;
}

// On the software renderer the slot just keeps the pointer, so the caller's pixels must stay valid
// and unchanged while the texture exists. The SDL texture is left null until lookup() needs it.
// Other renderers get an ordinary uploaded texture.
TextureId RenderBackend::lendTexture(const uint8_t* straightArgb, int width, int height, int stride) {
    if (!software())
        return createStraightTexture(straightArgb, width, height, stride);
    if (width <= 0 || height <= 0 || !straightArgb || stride < width * 4)
        return 0;
    return m_textures.insert({nullptr, width, height, ++m_stamps, straightArgb, stride}).index + 1;
}

SDL_Texture* RenderBackend::makeSdlTexture(const uint8_t* straightArgb, int width, int height, int stride) {
    // On the software renderer a streaming texture is the same pixels in memory, and lockable: kept
    // meshes copy their texels from it.
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                          software() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return nullptr;
    SDL_UpdateTexture(texture, nullptr, straightArgb, stride);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void RenderBackend::destroyTexture(TextureId texture) {
    // Id 0 and ids past the last slot find nothing and are ignored. A lent texture may have no SDL
    // texture yet; its pixels stay with the lender.
    if (const Slot* slot = find(texture)) {
        if (slot->texture)
            SDL_DestroyTexture(slot->texture);
        m_textures.erase(m_textures.idAt(texture - 1));
    }
}

const RenderBackend::Slot* RenderBackend::find(TextureId texture) const {
    if (texture == 0 || texture > m_textures.slotCount())
        return nullptr;
    return m_textures.get(m_textures.idAt(texture - 1));
}

// Gives the SDL texture behind an id, making it on first need for lent pixels and keeping it in
// the slot. Many lent textures can be drawn without this copy, as blendOnScreen and the mesh
// pictures read the lent pixels themselves. If SDL cannot make the texture, the result is null and
// the next call tries again.
SDL_Texture* RenderBackend::lookup(TextureId texture) {
    if (texture == 0 || texture > m_textures.slotCount())
        return nullptr;
    Slot* slot = m_textures.get(m_textures.idAt(texture - 1));
    if (slot && !slot->texture && slot->lent)
        slot->texture = makeSdlTexture(slot->lent, slot->width, slot->height, slot->lentStride);
    return slot ? slot->texture : nullptr;
}

Vec2 RenderBackend::textureSize(TextureId texture) const {
    const Slot* s = find(texture);
    if (!s)
        return {};
    return {static_cast<float>(s->width), static_cast<float>(s->height)};
}

size_t RenderBackend::textureCount() const {
    return m_textures.size();
}

void RenderBackend::beginFrame() {
    assert(!m_recording && "RenderBackend::beginFrame: the last frame has not ended");
    m_frame.clear();
    m_recordedClips = 0;
    m_recording = true;
}

bool RenderBackend::endFrame() {
    assert(m_recording && "RenderBackend::endFrame without beginFrame");
    assert(m_recordedClips == 0 && "RenderBackend: every pushClip needs its popClip before the frame ends");
    m_recording = false;
    m_lastDrawnArea = 0;
    // The calls are the same as last time, so the screen stands. Leaving here also skips
    // dropUnusedMeshPictures, which would otherwise count the kept pictures as unused, because
    // resolve did not run to mark them.
    if (!m_mustDraw && m_frame == m_lastFrame)
        return false;
    // Replaying changes the renderer's colour, blend mode and clip; they are saved here and put
    // back below for whoever else draws with it.
    SDL_GetRenderDrawColor(m_renderer, &m_savedColour.r, &m_savedColour.g, &m_savedColour.b,
                           &m_savedColour.a);
    SDL_GetRenderDrawBlendMode(m_renderer, &m_savedBlend);
    m_savedClipEnabled = SDL_RenderIsClipEnabled(m_renderer);
    SDL_RenderGetClipRect(m_renderer, &m_savedClip);
    resolve();
    // Swapping keeps both recordings' buffers for reuse. What lands in m_frame is old and is
    // cleared by the next beginFrame.
    std::swap(m_frame, m_lastFrame);
    Vec2 screenSize = size();
    // A second comparison, now of the resolved calls. A mesh that moved by less than the slack
    // differs in the recording but resolves to the same blit, and then nothing needs drawing.
    bool draw = m_mustDraw || screenSize != m_drawnSize || !(m_draw == m_drawn);
    if (draw) {
        measure(m_draw, m_bounds, m_whole);
        SDL_Rect screen{0, 0, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y)};
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        // Parts can be repainted only over a known earlier picture of the same size. An empty list
        // of changes is possible here, and then no pixel is touched.
        if (!m_mustDraw && screenSize == m_drawnSize && findChanges(m_changes)) {
            for (const SDL_Rect& part : m_changes) {
                replay(m_draw, m_bounds, part, false);
                m_lastDrawnArea += int64_t{part.w} * part.h;
            }
        } else {
            replay(m_draw, m_bounds, screen, true);
            m_lastDrawnArea = int64_t{screen.w} * screen.h;
        }
        // From here m_drawn and m_drawnBounds describe what is on the screen, which the next
        // frame's findChanges compares against.
        std::swap(m_draw, m_drawn);
        std::swap(m_bounds, m_drawnBounds);
        m_drawnSize = screenSize;
        m_mustDraw = false;
    }
    SDL_SetRenderDrawColor(m_renderer, m_savedColour.r, m_savedColour.g, m_savedColour.b, m_savedColour.a);
    SDL_SetRenderDrawBlendMode(m_renderer, m_savedBlend);
    SDL_RenderSetClipRect(m_renderer, m_savedClipEnabled ? &m_savedClip : nullptr);
    // The queued SDL calls are carried out before the unused pictures go, as they may still read
    // from them.
    SDL_RenderFlush(m_renderer);
    dropUnusedMeshPictures();
    return draw;
}

// Vertices and indices are compared by content, because the same call can start at different
// offsets in two recordings. std::equal takes its length from `a`, so sameCall comes first and has
// to settle that the counts agree.
bool RenderBackend::Recording::same(size_t i, const Recording& other, size_t j) const {
    const Command& a = commands[i];
    const Command& b = other.commands[j];
    return a.sameCall(b) &&
           std::equal(vertices.begin() + static_cast<ptrdiff_t>(a.firstVertex),
                      vertices.begin() + static_cast<ptrdiff_t>(a.firstVertex + a.vertexCount),
                      other.vertices.begin() + static_cast<ptrdiff_t>(b.firstVertex)) &&
           std::equal(indices.begin() + static_cast<ptrdiff_t>(a.firstIndex),
                      indices.begin() + static_cast<ptrdiff_t>(a.firstIndex + a.indexCount),
                      other.indices.begin() + static_cast<ptrdiff_t>(b.firstIndex));
}

// Copies the arrays, so the caller may change or free its own afterwards. They must not lie inside
// `into`, whose vectors can move as they grow. The returned reference holds until the next
// record() into the same recording.
RenderBackend::Command& RenderBackend::record(Recording& into, Command::Kind kind, const DrawVertex* vertices,
                                              size_t vertexCount, const int* indices, size_t indexCount) {
    Command& command = into.commands.emplace_back();
    command.kind = kind;
    command.firstVertex = into.vertices.size();
    command.vertexCount = vertexCount;
    into.vertices.insert(into.vertices.end(), vertices, vertices + vertexCount);
    command.firstIndex = into.indices.size();
    command.indexCount = indexCount;
    into.indices.insert(into.indices.end(), indices, indices + indexCount);
    return command;
}

// Recorded beside the id, so that a call using a new texture under an old id does not pass for the
// same call. An unknown id gives 0, which no texture made here has, since stamps are counted up
// before use.
uint64_t RenderBackend::stampOf(TextureId texture) const {
    const Slot* slot = find(texture);
    return slot ? slot->stamp : 0;
}

void RenderBackend::resolve() {
    m_draw.clear();
    // Kept pictures are worth it only where a blit gives the same pixels as the triangles;
    // otherwise meshes become plain triangle calls.
    bool keep = drawsInPlace();
    for (const Command& c : m_frame.commands) {
        if (c.kind == Command::Kind::Mesh && keep) {
            resolveMesh(c);
            continue;
        }
        Command& copy = record(m_draw, c.kind, m_frame.vertices.data() + c.firstVertex, c.vertexCount,
                               m_frame.indices.data() + c.firstIndex, c.indexCount);
        // Assigning the whole command would overwrite the offsets into m_draw with those into
        // m_frame, so they are held aside and put back.
        size_t firstVertex = copy.firstVertex, firstIndex = copy.firstIndex;
        copy = c;
        copy.firstVertex = firstVertex, copy.firstIndex = firstIndex;
        if (copy.kind == Command::Kind::Mesh)
            copy.kind = Command::Kind::Triangles;
    }
    // Copies still waiting in the queue must be finished before replay blits from the pictures.
    copyMeshPictures();
}

namespace {

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    // Without overlap the result keeps a's corner but has no size, so it draws nothing and stays
    // empty when it is intersected again.
    return SDL_IntersectRect(&a, &b, &both) ? both : SDL_Rect{a.x, a.y, 0, 0};
}

bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    SDL_UnionRect(&a, &b, &both);
    return both;
}

int64_t area(const SDL_Rect& r) {
    // Widened to 64 bits before multiplying, so large rectangles do not overflow an int.
    return int64_t{r.w} * r.h;
}

// The pixels a set of points can touch when drawn: their box, a pixel wider for the rasteriser's rounding.
template <typename Points> SDL_Rect pixelBox(const Points& points) {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vec2 p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    constexpr float kFar = 1 << 24;
    // With no points, or none but NaN, the limits stay at their starting infinities and the box is
    // empty.
    if (!(minX <= maxX && minY <= maxY))
        return {};
    // Keeps the casts to int in range for points far off the screen.
    minX = std::clamp(minX, -kFar, kFar), maxX = std::clamp(maxX, -kFar, kFar);
    minY = std::clamp(minY, -kFar, kFar), maxY = std::clamp(maxY, -kFar, kFar);
    // For x from 2.3 to 5.7, x0 is 2 - 1 = 1 and the right edge is 6 + 2 = 8, so the box is 7
    // pixels wide.
    int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    return {x0, y0, static_cast<int>(std::ceil(maxX)) + 2 - x0, static_cast<int>(std::ceil(maxY)) + 2 - y0};
}

} // namespace

// Fills one box and one flag for each command, at the command's own index. The boxes of quads,
// triangles and mesh blits are cut to the screen but not to the clip in force, so they may be
// larger than what shows, not smaller.
void RenderBackend::measure(const Recording& frame, std::vector<SDL_Rect>& bounds,
                            std::vector<bool>& whole) const {
    Vec2 s = size();
    std::vector<SDL_Rect> clips{{0, 0, static_cast<int>(s.x), static_cast<int>(s.y)}};
    bounds.clear(), whole.clear();
    for (const Command& c : frame.commands) {
        SDL_Rect r{};
        bool scaled = false;
        switch (c.kind) {
        case Command::Kind::Fill:
            r = clips.back();
            break;
        case Command::Kind::Quad: {
            r = pixelBox(c.corners);
            Vec2 texels = textureSize(c.texture);
            // Compares the texels taken with the pixels covered. Half of a 64 texel wide texture
            // is 32 texels: drawn 32 pixels wide it is unscaled, drawn 40 wide it is scaled and
            // must not be cut by a changed part.
            scaled = c.texture && isAxisAligned(c.corners) &&
                     ((c.uvMax.x - c.uvMin.x) * texels.x != c.corners[1].x - c.corners[0].x ||
                      (c.uvMax.y - c.uvMin.y) * texels.y != c.corners[3].y - c.corners[0].y);
            break;
        }
        case Command::Kind::Triangles:
        case Command::Kind::Mesh: {
            std::span<const DrawVertex> vertices(frame.vertices.data() + c.firstVertex, c.vertexCount);
            r = pixelBox(vertices | std::views::transform(&DrawVertex::position));
            break;
        }
        case Command::Kind::MeshBlit:
            r = c.clip;
            break;
        case Command::Kind::PushClip:
            // A clip's box is the region it lets through. When a clip moves, the calls inside may
            // be unchanged, and it is this box that gets their region repainted.
            clips.push_back(intersection(c.clip, clips.back()));
            r = clips.back();
            break;
        case Command::Kind::PopClip:
            r = clips.back();
            // The screen stays at the bottom of the stack, so front() and back() remain valid.
            if (clips.size() > 1)
                clips.pop_back();
            break;
        }
        bounds.push_back(intersection(r, clips.front()));
        whole.push_back(scaled);
    }
}

// Returns true with the parts to repaint, which may be none, or false when the whole frame should
// be drawn. It needs m_bounds and m_whole freshly measured for m_draw.
bool RenderBackend::findChanges(std::vector<SDL_Rect>& rects) const {
    // Drawing in part needs a target that keeps its pixels, drawn unscaled, and a frame that starts by
    // painting its whole screen: each part then starts from the same ground as the whole frame.
    if (!drawsInPlace() || m_draw.commands.empty() || m_drawn.commands.empty())
        return false;
    const Command& first = m_draw.commands.front();
    // A first fill that lets the old picture show through would blend over last frame's pixels, so
    // it must be fully opaque.
    if (first.kind != Command::Kind::Fill || toSdl(first.color).a != 255)
        return false;
    rects.clear();
    auto add = [&rects](const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0)
            rects.push_back(r);
    };
    size_t now = m_draw.commands.size(), before = m_drawn.commands.size();
    // With equal counts the calls are compared in pairs. A changed call adds its old box, to wipe
    // what was there, and its new one.
    if (now == before) {
        for (size_t i = 0; i < now; ++i) {
            if (!m_draw.same(i, m_drawn, i))
                add(m_drawnBounds[i]), add(m_bounds[i]);
        }
    } else {
        // Calls came or went: what lies between the common start and the common end changed.
        size_t shorter = std::min(now, before), head = 0, tail = 0;
        // Going from A B C D to A B X C D gives a head of 2 and a tail of 2. No old box is left
        // between them, and of the new ones just X.
        while (head < shorter && m_draw.same(head, m_drawn, head))
            ++head;
        // The limit stops the tail from counting calls already in the head: from A A to A the head
        // is 1 and the tail 0, so the second A is what went.
        while (tail < shorter - head && m_draw.same(now - 1 - tail, m_drawn, before - 1 - tail))
            ++tail;
        for (size_t i = head; i < before - tail; ++i)
            add(m_drawnBounds[i]);
        for (size_t i = head; i < now - tail; ++i)
            add(m_bounds[i]);
    }
    // Overlapping parts become one (a pixel is drawn once a frame), a scaled blit that a part cuts is
    // taken whole (clipped, SDL samples it at other texels), and few parts stay.
    constexpr size_t kMostParts = 6;
    for (int round = 0;; ++round) {
        // Growing parts can keep cutting further blits. After 16 rounds without settling, the
        // whole frame is drawn.
        if (round == 16)
            return false;
        bool grew = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (SDL_HasIntersection(&rects[i], &rects[j])) {
                    rects[i] = unite(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
                    // The grown rectangle may now reach ones it missed before, so the search
                    // starts again just after i.
                    j = i;
                }
            }
        }
        // Joins the two parts whose common box adds the least area. Two 10 x 10 squares side by
        // side cost 200 - 100 - 100 = 0; with a gap of 10 between them they cost 100.
        while (rects.size() > kMostParts) {
            size_t bestI = 0, bestJ = 1;
            int64_t bestCost = INT64_MAX;
            for (size_t i = 0; i < rects.size(); ++i) {
                for (size_t j = i + 1; j < rects.size(); ++j) {
                    int64_t cost = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                    if (cost < bestCost)
                        bestCost = cost, bestI = i, bestJ = j;
                }
            }
            rects[bestI] = unite(rects[bestI], rects[bestJ]);
            rects.erase(rects.begin() + static_cast<ptrdiff_t>(bestJ));
            grew = true;
        }
        // A part widened for one blit may cut another blit, or meet another part, so any growth
        // asks for a further round.
        for (SDL_Rect& r : rects) {
            for (size_t i = 0; i < m_bounds.size(); ++i) {
                if (m_whole[i] && SDL_HasIntersection(&r, &m_bounds[i]) && !holds(r, m_bounds[i]))
                    r = unite(r, m_bounds[i]), grew = true;
            }
        }
        if (!grew)
            break;
    }
    // The first call is a fill outside any clip, so m_bounds.front() is the whole screen. At 800 x
    // 600, parts adding up to 240000 pixels are still drawn as parts; one pixel more and the frame
    // is drawn whole.
    int64_t changed = 0;
    for (const SDL_Rect& r : rects)
        changed += area(r);
    // Past half the screen, one pass over the whole costs less than the parts' repeated calls.
    return changed * 2 <= area(m_bounds.front());
}

void RenderBackend::replay(const Recording& frame, const std::vector<SDL_Rect>& bounds, SDL_Rect part,
                           bool whole) {
    // Drawn whole, the frame needs no clip of its own (an opaque fill is then a clear).
    m_clips.clear();
    // The part lies at the bottom of the clip stack, so the frame's own clips are cut to it and
    // popping them comes back to it.
    if (!whole) {
        m_clips.push_back(part);
        applyClip();
    }
    for (size_t i = 0; i < frame.commands.size(); ++i) {
        const Command& c = frame.commands[i];
        // What lies off the part (a page beside the screen, a card scrolled away) is not drawn at all.
        bool clipping = c.kind == Command::Kind::PushClip || c.kind == Command::Kind::PopClip;
        // Clip calls run even when they lie off the part; skipping a push but not its pop would
        // unbalance the stack.
        if (!clipping && !SDL_HasIntersection(&bounds[i], &part))
            continue;
        const DrawVertex* vertices = frame.vertices.data() + c.firstVertex;
        const int* indices = frame.indices.data() + c.firstIndex;
        switch (c.kind) {
        case Command::Kind::Fill:
            doFill(c.color);
            break;
        case Command::Kind::Quad:
            doQuad(c.texture, c.corners, c.uvMin, c.uvMax, c.color);
            break;
        case Command::Kind::Triangles:
        case Command::Kind::Mesh:
            doTriangles(c.texture, vertices, c.vertexCount, indices, c.indexCount);
            break;
        case Command::Kind::MeshBlit:
            doMeshBlit(c.key, c.clip, c.color);
            break;
        case Command::Kind::PushClip:
            doPushClip(c.clip);
            break;
        case Command::Kind::PopClip:
            doPopClip();
            break;
        }
    }
    // This empties the stack but leaves SDL's own clip as it was last set; endFrame restores that
    // one.
    m_clips.clear();
}

void RenderBackend::fill(Color color) {
    if (!m_recording)
        return doFill(color);
    record(m_frame, Command::Kind::Fill).color = color;
}

void RenderBackend::drawQuad(TextureId texture, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax,
                             Color color) {
    if (!m_recording)
        return doQuad(texture, corners, uvMin, uvMax, color);
    Command& c = record(m_frame, Command::Kind::Quad);
    // The stamp is taken now, so the call stays tied to the texture the id means at this moment.
    c.texture = texture, c.stamp = stampOf(texture), c.corners = corners, c.uvMin = uvMin, c.uvMax = uvMax,
    c.color = color;
}

void RenderBackend::drawTriangles(TextureId texture, const std::vector<DrawVertex>& vertices,
                                  const std::vector<int>& indices) {
    if (!m_recording)
        return doTriangles(texture, vertices.data(), vertices.size(), indices.data(), indices.size());
    Command& c = record(m_frame, Command::Kind::Triangles, vertices.data(), vertices.size(), indices.data(),
                        indices.size());
    c.texture = texture, c.stamp = stampOf(texture);
}

void RenderBackend::drawMesh(MeshKey key, TextureId texture, const std::vector<DrawVertex>& vertices,
                             const std::vector<int>& indices) {
    // Outside a frame no picture is kept: the key goes unused and the triangles are drawn at once.
    if (!m_recording)
        return doTriangles(texture, vertices.data(), vertices.size(), indices.data(), indices.size());
    Command& c = record(m_frame, Command::Kind::Mesh, vertices.data(), vertices.size(), indices.data(),
                        indices.size());
    c.texture = texture, c.stamp = stampOf(texture), c.key = key;
}

void RenderBackend::pushClip(SDL_Rect rect) {
    if (!m_recording)
        return doPushClip(rect);
    // Counted so that endFrame can assert that the pushes and pops of a frame match.
    ++m_recordedClips;
    record(m_frame, Command::Kind::PushClip).clip = rect;
}

void RenderBackend::popClip() {
    if (!m_recording)
        return doPopClip();
    assert(m_recordedClips > 0 && "RenderBackend::popClip without pushClip");
    --m_recordedClips;
    record(m_frame, Command::Kind::PopClip);
}

void RenderBackend::doFill(Color color) {
    SDL_Color c = toSdl(color);
    if (c.a == 0)
        return;
    // The whole screen, which the clip cuts down.
    Vec2 whole = size();
    if (fillOnScreen({0, 0, static_cast<int>(whole.x), static_cast<int>(whole.y)}, c))
        return;
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    // An opaque fill needs no blending; the software renderer then fills instead of blending each pixel.
    if (c.a == 255)
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    // SDL_RenderClear ignores the clip rectangle, so it serves only while no clip is set. Under a
    // clip, the innermost clip rectangle is itself the area to fill.
    if (m_clips.empty() && c.a == 255) {
        SDL_RenderClear(m_renderer);
    } else if (m_clips.empty()) {
        Vec2 s = size();
        SDL_FRect all{0, 0, s.x, s.y};
        SDL_RenderFillRectF(m_renderer, &all);
    } else {
        SDL_RenderFillRect(m_renderer, &m_clips.back());
    }
    // The other drawing methods rely on blending being on, so each opaque fill sets it back.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Takes the cheapest way that fits: an upright quad without a texture is a fill, an upright one on
// whole texels is a blit, and the rest becomes two triangles. A fully transparent colour draws
// nothing.
void RenderBackend::doQuad(TextureId texture, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax,
                           Color color) {
    SDL_Color c = toSdl(color);
    if (c.a == 0)
        return;
    const Slot* slot = find(texture);
    if (isAxisAligned(corners)) {
        SDL_FRect dst{corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[3].y - corners[0].y};
        if (!slot) {
            // SDL's software renderer cuts a rectangle's corner and size to whole pixels, toward zero.
            SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1),
                        std::max(static_cast<int>(dst.h), 1)};
            if (fillOnScreen(at, c))
                return;
            SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
            if (c.a == 255)
                SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(m_renderer, &dst);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        // A blit when the part of the texture is whole texels; anything finer goes through geometry.
        Vec2 size = textureSize(texture);
        // In texels: a texture 64 wide with u from 0.25 to 0.5 gives 16 to 32, whole numbers, so a
        // blit of 16 texels. With u up to 0.3 the end is 19.2 and the quad goes to the triangles
        // below.
        float sx = uvMin.x * size.x, sy = uvMin.y * size.y, ex = uvMax.x * size.x, ey = uvMax.y * size.y;
        if (sx == std::floor(sx) && sy == std::floor(sy) && ex == std::floor(ex) && ey == std::floor(ey) &&
            ex > sx && ey > sy) {
            SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(ex - sx),
                         static_cast<int>(ey - sy)};
            SDL_Rect at{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)), src.w,
                        src.h};
            // The direct blend copies texel for pixel, so it is used only when both sizes agree;
            // otherwise SDL does the scaling.
            if (dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h) &&
                blendOnScreen(slot->texture, slot->lent, slot->lentStride, size, src, at, c))
                return;
            SDL_Texture* tex = lookup(texture);
            if (!tex)
                return;
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            SDL_RenderCopyF(m_renderer, tex, &src, &dst);
            // The texture is shared by other calls, so the tint is taken off again.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            return;
        }
    }
    SDL_Texture* tex = lookup(texture);
    // Texture coordinates follow the corners round from the top left, so a turned or skewed quad
    // carries its picture with it.
    SDL_Vertex v[4] = {
        {{corners[0].x, corners[0].y}, c, {uvMin.x, uvMin.y}},
        {{corners[1].x, corners[1].y}, c, {uvMax.x, uvMin.y}},
        {{corners[2].x, corners[2].y}, c, {uvMax.x, uvMax.y}},
        {{corners[3].x, corners[3].y}, c, {uvMin.x, uvMax.y}},
    };
    static constexpr int quad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, tex, v, 4, quad, 6);
}

void RenderBackend::doTriangles(TextureId texture, const DrawVertex* vertices, size_t vertexCount,
                                const int* indices, size_t indexCount) {
    if (vertexCount == 0 || indexCount < 3)
        return;
    m_scratch.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        const DrawVertex& v = vertices[i];
        m_scratch[i] = {{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}};
    }
    // An unfinished triangle at the end is left out: 8 indices draw 6.
    SDL_RenderGeometry(m_renderer, lookup(texture), m_scratch.data(), static_cast<int>(vertexCount), indices,
                       static_cast<int>(indexCount / 3 * 3));
}

// Turns a recorded mesh into a blit of its kept picture, redrawing the picture first if the shape
// or the texture changed. Whenever a picture cannot stand for the mesh, the same triangles go to
// m_draw to be drawn directly, so a failure here costs time and not the drawing.
void RenderBackend::resolveMesh(const Command& mesh) {
    const DrawVertex* vertices = m_frame.vertices.data() + mesh.firstVertex;
    const int* indices = m_frame.indices.data() + mesh.firstIndex;
    size_t vertexCount = mesh.vertexCount, indexCount = mesh.indexCount;
    // All vertices go along even for a few triangles, so that the indices need no renumbering.
    auto direct = [&](const int* triangles, size_t count) {
        Command& c = record(m_draw, Command::Kind::Triangles, vertices, vertexCount, triangles, count);
        c.texture = mesh.texture, c.stamp = mesh.stamp;
    };
    if (!find(mesh.texture) || vertexCount == 0 || indexCount < 3)
        return direct(indices, indexCount);
    // One colour for the whole mesh becomes the blit's modulation; anything else is drawn directly.
    Color colour = vertices[0].color;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const DrawVertex& v : std::span(vertices, vertexCount)) {
        if (v.color.r != colour.r || v.color.g != colour.g || v.color.b != colour.b || v.color.a != colour.a)
            return direct(indices, indexCount);
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    constexpr float kLargest = 4096;
    // Very large meshes would need very large pictures. The test is written so that infinite or
    // NaN sizes also fall through to direct drawing.
    if (!(maxX - minX < kLargest && maxY - minY < kLargest) || !std::isfinite(minX + minY))
        return direct(indices, indexCount);
    // Triangles of one mesh that overlap (a fold turned one over) each blend on the screen; unblended in a
    // picture of their own the last would hide the others. Those are drawn directly, after the rest.
    bool folded = splitFolds(vertices, indices, indexCount, m_keptIndices, m_directIndices);
    const int* kept = indices;
    size_t keptCount = indexCount;
    if (folded) {
        if (m_keptIndices.empty())
            return direct(indices, indexCount);
        kept = m_keptIndices.data(), keptCount = m_keptIndices.size();
    }
    // Nothing is recorded, and since the picture is not marked as used, dropUnusedMeshPictures
    // lets it go at the end of the frame.
    if (toSdl(colour).a == 0)
        return;
    // A new key starts with an empty picture, which reusable() rejects for having no target.
    // Queued copies hold this picture's address, so the map must not move its entries while more
    // are added.
    MeshPicture& picture = m_meshPictures[mesh.key];
    picture.used = true;
    std::optional<SDL_Point> at =
        reusable(picture, mesh.texture, mesh.stamp, vertices, vertexCount, kept, keptCount);
    if (!at) {
        // Whole-pixel origin: the rasteriser then sees the same sub-pixel positions as on the screen.
        int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
        // For x from 10.4 to 20.2, x0 is 9 and the width is 21 + 2 - 9 = 14, which leaves a margin
        // around the mesh. The vertex at 10.4 then sits at 1.4 in the picture, with its fraction
        // unchanged.
        int width = static_cast<int>(std::ceil(maxX)) + 2 - x0,
            height = static_cast<int>(std::ceil(maxY)) + 2 - y0;
        m_meshScratch.resize(vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) {
            const DrawVertex& v = vertices[i];
            // Drawn in white, with the mesh's colour put on by the blit, so a mesh that only fades
            // or changes tint keeps its picture.
            m_meshScratch[i] = {
                {v.position.x - static_cast<float>(x0), v.position.y - static_cast<float>(y0)},
                {255, 255, 255, 255},
                {v.uv.x, v.uv.y}};
        }
        if (!redrawMeshPicture(picture, mesh.texture, kept, keptCount, width, height))
            return direct(indices, indexCount);
        // The new stamp goes into the blit below. Without it, a mesh redrawn in place with another
        // shape would give the same call as last frame and not be repainted.
        picture.texture = mesh.texture, picture.textureStamp = mesh.stamp, picture.stamp = ++m_stamps;
        picture.origin = {x0, y0}, picture.drawn = {width, height};
        at = picture.origin;
    }
    Command& blit = record(m_draw, Command::Kind::MeshBlit);
    blit.key = mesh.key, blit.stamp = picture.stamp, blit.color = colour;
    blit.clip = {at->x, at->y, picture.drawn.x, picture.drawn.y};
    // The turned-over triangles follow the blit, so they blend over the rest of the mesh.
    if (folded)
        direct(m_directIndices.data(), m_directIndices.size());
}

// Tells where the kept picture can be blitted to stand for these vertices, or nullopt if it must
// be redrawn. It fits when the mesh has merely slid by whole pixels, give or take kMeshSlack.
std::optional<SDL_Point> RenderBackend::reusable(const MeshPicture& picture, TextureId texture,
                                                 uint64_t stamp, const DrawVertex* vertices,
                                                 size_t vertexCount, const int* indices, size_t indexCount) {
    if (!picture.target || picture.texture != texture || picture.textureStamp != stamp ||
        picture.vertices.size() != vertexCount ||
        !std::equal(picture.indices.begin(), picture.indices.end(), indices, indices + indexCount))
        return std::nullopt;
    // Picture vertices are relative to its origin; adding that gives where they were on the screen
    // when the picture was drawn.
    auto kept = [&](size_t i) {
        return Vec2{picture.vertices[i].position.x + static_cast<float>(picture.origin.x),
                    picture.vertices[i].position.y + static_cast<float>(picture.origin.y)};
    };
    float dx = 0, dy = 0;
    for (size_t i = 0; i < vertexCount; ++i) {
        const SDL_FPoint& uv = picture.vertices[i].tex_coord;
        if (uv.x != vertices[i].uv.x || uv.y != vertices[i].uv.y)
            return std::nullopt;
        dx += vertices[i].position.x - kept(i).x, dy += vertices[i].position.y - kept(i).y;
    }
    float n = static_cast<float>(vertexCount);
    // The average move, rounded to whole pixels. If the vertices moved 3.02 pixels right, sx is 3
    // and the 0.02 left over is held against the slack.
    float sx = std::round(dx / n), sy = std::round(dy / n);
    // The average alone would hide a turn or a bend, whose moves can cancel out, so each vertex is
    // checked against the common shift.
    for (size_t i = 0; i < vertexCount; ++i) {
        Vec2 k = kept(i);
        if (std::abs(vertices[i].position.x - k.x - sx) > kMeshSlack ||
            std::abs(vertices[i].position.y - k.y - sy) > kMeshSlack)
            return std::nullopt;
    }
    // The picture's own origin is left as it was drawn. Small drifts are thus measured from there
    // each time and cannot add up unseen over many frames.
    return SDL_Point{picture.origin.x + static_cast<int>(sx), picture.origin.y + static_cast<int>(sy)};
}

void RenderBackend::doMeshBlit(MeshKey key, SDL_Rect to, Color color) {
    auto it = m_meshPictures.find(key);
    if (it == m_meshPictures.end() || !it->second.target)
        return;
    SDL_Color c = toSdl(color);
    // The texture may be larger than the mesh, as its sides are rounded up; the mesh lies in its
    // top left corner.
    SDL_Rect from{0, 0, to.w, to.h};
    Vec2 texels{static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
    if (blendOnScreen(it->second.target, nullptr, 0, texels, from, to, c))
        return;
    SDL_SetTextureColorMod(it->second.target, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(it->second.target, c.a);
    SDL_RenderCopy(m_renderer, it->second.target, &from, &to);
}

// Returns false when the caller has to draw through SDL instead, and true when the blit is dealt
// with, even if the clip left nothing of it.
bool RenderBackend::blendOnScreen(SDL_Texture* texture, const uint8_t* lent, int lentStride, Vec2 texels,
                                  SDL_Rect from, SDL_Rect to, SDL_Color mod) {
    if (!m_screen || !drawsInPlace() || (!texture && !lent))
        return false;
    const void* pixels = lent;
    int pitch = lentStride;
    void* locked = nullptr;
    // Lent pixels are read where they are. Otherwise the texture is locked to reach its pixels,
    // which works here because textures on the software renderer are made as streaming ones.
    if (!lent) {
        if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0)
            return false;
        pixels = locked;
    }
    // What SDL has queued goes first: the blend reads the pixels it leaves.
    SDL_RenderFlush(m_renderer);
    SDL_Rect area{};
    if (onScreen(to, area)) {
        TexelSource source{static_cast<const uint32_t*>(pixels), static_cast<int>(texels.x),
                           static_cast<int>(texels.y), pitch / 4};
        TexelGrid target{static_cast<uint32_t*>(m_screen->pixels), m_screen->w, m_screen->h,
                         m_screen->pitch / 4};
        // What the clip cut off at the left and top is skipped in the source too: a blit to x = -5
        // has its visible area start at 0, so reading starts 5 texels in.
        blendTexels(source, from.x + area.x - to.x, from.y + area.y - to.y, target, area, mod);
    }
    if (locked)
        SDL_UnlockTexture(texture);
    return true;
}

// Cuts a rectangle to the innermost clip and the screen, and returns false when nothing is left.
// It reads m_screen, so callers check that first.
bool RenderBackend::onScreen(SDL_Rect rect, SDL_Rect& area) const {
    SDL_Rect screen{0, 0, m_screen->w, m_screen->h};
    SDL_Rect clip = m_clips.empty() ? screen : intersection(m_clips.back(), screen);
    return SDL_IntersectRect(&rect, &clip, &area);
}

// Returns false when SDL has to do the fill, and true when it is done or lies wholly outside the
// clip.
bool RenderBackend::fillOnScreen(SDL_Rect rect, SDL_Color color) {
    if (!m_screen || !drawsInPlace())
        return false;
    // What SDL has queued goes first: a blended fill reads the pixels it leaves.
    SDL_RenderFlush(m_renderer);
    SDL_Rect area{};
    if (onScreen(rect, area))
        fillTexels({static_cast<uint32_t*>(m_screen->pixels), m_screen->w, m_screen->h, m_screen->pitch / 4}, area,
                   color);
    return true;
}

bool RenderBackend::software() const {
    // Below zero means not asked yet. The answer is kept, since a renderer does not change its
    // kind; a failed query counts as not software.
    if (m_software < 0) {
        SDL_RendererInfo info{};
        m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    return m_software;
}

// True when a pixel drawn here is a pixel of the screen: software renderer, no texture set as the
// target, and a scale of one. It is asked anew each time, as the target and the scale can change
// between calls.
bool RenderBackend::drawsInPlace() const {
    if (!software() || SDL_GetRenderTarget(m_renderer))
        return false;
    // A scaled renderer (a letterboxed window) would blit the picture scaled, softer than the triangles.
    float sx = 0, sy = 0;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    return sx == 1 && sy == 1;
}

// Gets the picture's texture ready, locks it and queues the copy of the texels; the lock lasts
// until copyMeshPictures. The caller must have put the vertices into m_meshScratch, relative to
// the picture's corner. On false nothing new is queued and the mesh has to be drawn directly.
bool RenderBackend::redrawMeshPicture(MeshPicture& picture, TextureId source, const int* indices,
                                      size_t indexCount, int width, int height) {
    // The same mesh twice in a frame: its first copy is made before the texture may change.
    if (picture.copying)
        copyMeshPictures();
    if (picture.width < width || picture.height < height) {
        if (picture.target)
            SDL_DestroyTexture(picture.target);
        // Some room to grow, so a wobbling mesh does not make a new texture every frame.
        int w = (std::max(width, picture.width) + 31) / 32 * 32,
            h = (std::max(height, picture.height) + 31) / 32 * 32;
        // The reset also clears the used mark, which is set again below; without it the new
        // picture would be dropped at the end of this frame. Rounding up to 32 makes a width of 70
        // into 96, and the larger old side is kept so that the texture does not shrink one way
        // while growing the other.
        picture = {};
        picture.target =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!picture.target)
            return false;
        SDL_SetTextureBlendMode(picture.target, SDL_BLENDMODE_BLEND);
        picture.width = w, picture.height = h;
        picture.used = true;
    }
    // The texels are the lent pixels, or a streaming texture of the software renderer, whose lock hands
    // out its own pixels; so is the picture's.
    const Slot* slot = find(source);
    if (!slot)
        return false;
    SDL_Texture* locked = slot->lent ? nullptr : slot->texture;
    const void* from = slot->lent;
    int fromPitch = slot->lentStride;
    void* writable = nullptr;
    if (locked) {
        if (SDL_LockTexture(locked, nullptr, &writable, &fromPitch) != 0)
            return false;
        from = writable;
    }
    void* to = nullptr;
    int toPitch = 0;
    // Just the mesh's own area is locked, not the spare room beyond it.
    SDL_Rect area{0, 0, width, height};
    if (SDL_LockTexture(picture.target, &area, &to, &toPitch) != 0) {
        if (locked)
            SDL_UnlockTexture(locked);
        return false;
    }
    TexelSource texels{static_cast<const uint32_t*>(from), slot->width, slot->height, fromPitch / 4};
    TexelGrid grid{static_cast<uint32_t*>(to), width, height, toPitch / 4};
    // Kept in the picture for two uses: the queued copy reads them, and reusable() compares later
    // frames with them.
    picture.indices.assign(indices, indices + indexCount);
    picture.vertices = m_meshScratch;
    m_meshCopies.push_back({texels, grid, &picture});
    picture.copying = true;
    // A texture's own pixels are copied at once: only lent pixels may be read by many copies together.
    if (locked) {
        copyMeshPictures();
        SDL_UnlockTexture(locked);
    }
    ++m_meshRedraws;
    return true;
}

// Carries out the queued copies, then unlocks their pictures. It must run before a queued picture
// is blitted, resized or locked again.
void RenderBackend::copyMeshPictures() {
    if (m_meshCopies.empty())
        return;
    auto copy = [](const MeshCopy& c) {
        // The locked pixels may hold the previous shape, and whatever the triangles leave
        // uncovered has to be transparent in the blit.
        for (int y = 0; y < c.to.height; ++y)
            std::fill_n(c.to.pixels + static_cast<ptrdiff_t>(y) * c.to.pitch, c.to.width, 0u);
        // Unblended, the triangles copy the texels as they are (alpha included); the one blend is the blit.
        copyTexelTriangles(c.from, c.to, c.picture->vertices.data(), c.picture->indices.data(),
                           c.picture->indices.size() / 3 * 3);
    };
    // The pictures of many meshes changing shape at once (a tilt) are drawn side by side.
    constexpr size_t kCopiesAThread = 4;
    // Each thread takes the next number until they run out, so a copy is done once whichever
    // thread is faster. The threads write apart from each other, because redrawMeshPicture empties
    // the queue before it queues the same picture again.
    std::atomic<size_t> next = 0;
    auto work = [&] {
        for (size_t k; (k = next++) < m_meshCopies.size();)
            copy(m_meshCopies[k]);
    };
    // Whole groups of four copies set the number asked for: 12 copies ask for 3, and fewer than 4
    // ask for 0. The unlocking below relies on the work being finished when run returns.
    m_helpers.run(threadsFor(m_meshCopies.size() / kCopiesAThread), work);
    for (const MeshCopy& c : m_meshCopies) {
        SDL_UnlockTexture(c.picture->target);
        c.picture->copying = false;
    }
    m_meshCopies.clear();
}

// Runs once after each resolved frame: a picture that no mesh used in it is destroyed, and the
// marks of the others are cleared for the next one.
void RenderBackend::dropUnusedMeshPictures() {
    for (auto it = m_meshPictures.begin(); it != m_meshPictures.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        if (it->second.target)
            SDL_DestroyTexture(it->second.target);
        it = m_meshPictures.erase(it);
    }
}

// A nested clip can only shrink what the outer one lets through. One that misses it entirely is
// still pushed, with no size, so that its pop has an entry to remove.
void RenderBackend::doPushClip(SDL_Rect rect) {
    if (!m_clips.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&rect, &m_clips.back(), &both))
            both = {m_clips.back().x, m_clips.back().y, 0, 0};
        rect = both;
    }
    m_clips.push_back(rect);
    applyClip();
}

void RenderBackend::doPopClip() {
    assert(!m_clips.empty() && "RenderBackend::popClip without pushClip");
    m_clips.pop_back();
    // Puts the outer clip back, or no clip when this was the last one.
    applyClip();
}

void RenderBackend::applyClip() {
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // SDL reads an empty clip rectangle as "no clipping"; one transparent pixel off screen clips it all.
    SDL_Rect r = m_clips.back();
    if (r.w <= 0 || r.h <= 0)
        r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &r);
}

} // namespace purrnal
