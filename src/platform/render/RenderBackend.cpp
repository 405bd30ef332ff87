#include "platform/render/RenderBackend.h"

#include "platform/art/StraightAlpha.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <span>

namespace purrnal {

namespace {

SDL_Color toSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Whether two triangles' insides overlap by more than `slack` pixels (so neighbours that share an edge
// or a corner do not count): no edge of either separates them (separating axes).
bool overlap(const std::array<Vec2, 3>& p, const std::array<Vec2, 3>& q, float slack) {
    auto separated = [slack](const std::array<Vec2, 3>& a, const std::array<Vec2, 3>& b) {
        for (int e = 0; e < 3; ++e) {
            Vec2 from = a[e], to = a[(e + 1) % 3];
            Vec2 normal{to.y - from.y, from.x - to.x};
            float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
            if (length < 1e-6f)
                continue;
            auto side = [&](Vec2 v) {
                return ((v.x - from.x) * normal.x + (v.y - from.y) * normal.y) / length;
            };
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
    int way = total >= 0 ? 1 : -1;
    std::vector<bool> near(count, false);
    bool folded = false;
    for (size_t t = 0; t < count; ++t) {
        if (facing[t] != -way)
            continue;
        folded = near[t] = true;
        for (size_t u = 0; u < count; ++u)
            near[u] = near[u] || (u != t && overlap(corners[t], corners[u], 0.5f));
    }
    if (!folded)
        return false;
    kept.clear(), direct.clear();
    for (size_t t = 0; t < count; ++t) {
        std::vector<int>& to = near[t] ? direct : kept;
        to.insert(to.end(), indices + 3 * t, indices + 3 * t + 3);
    }
    return true;
}

bool isAxisAligned(const std::array<Vec2, 4>& c) {
    return c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x && c[1].x > c[0].x &&
           c[3].y > c[0].y;
}

} // namespace

RenderBackend::RenderBackend(SDL_Renderer* renderer) : m_renderer(renderer) {
    assert(renderer && "RenderBackend needs a renderer");
}

RenderBackend::~RenderBackend() {
    for (auto& [key, picture] : m_meshPictures) {
        if (picture.target)
            SDL_DestroyTexture(picture.target);
    }
    for (SlotId id : m_textures.ids())
        SDL_DestroyTexture(m_textures.get(id)->texture);
}

Vec2 RenderBackend::size() const {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(m_renderer, &w, &h);
    if (w == 0 || h == 0)
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

TextureId RenderBackend::createTexture(const uint8_t* premultipliedArgb, int width, int height, int stride) {
    if (width <= 0 || height <= 0)
        return 0;
    m_uploadScratch.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    toStraightAlpha(premultipliedArgb, width, height, stride, m_uploadScratch.data());
    return createStraightTexture(reinterpret_cast<const uint8_t*>(m_uploadScratch.data()), width, height,
                                 width * 4);
}

TextureId RenderBackend::createStraightTexture(const uint8_t* straightArgb, int width, int height, int stride) {
    if (width <= 0 || height <= 0)
        return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return 0;
    SDL_UpdateTexture(texture, nullptr, straightArgb, stride);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++m_textureChanges;
    return m_textures.insert({texture, width, height}).index + 1;
}

void RenderBackend::destroyTexture(TextureId texture) {
    if (const Slot* slot = find(texture)) {
        SDL_DestroyTexture(slot->texture);
        ++m_textureChanges;
        m_textures.erase(m_textures.idAt(texture - 1));
    }
}

const RenderBackend::Slot* RenderBackend::find(TextureId texture) const {
    if (texture == 0 || texture > m_textures.slotCount())
        return nullptr;
    return m_textures.get(m_textures.idAt(texture - 1));
}

SDL_Texture* RenderBackend::lookup(TextureId texture) const {
    const Slot* slot = find(texture);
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
    bool draw = m_mustDraw || m_textureChanges != m_textureChangesDrawn || !(m_frame == m_lastDrawn);
    if (!draw)
        return false;
    SDL_GetRenderDrawColor(m_renderer, &m_savedColour.r, &m_savedColour.g, &m_savedColour.b,
                           &m_savedColour.a);
    SDL_GetRenderDrawBlendMode(m_renderer, &m_savedBlend);
    m_savedClipEnabled = SDL_RenderIsClipEnabled(m_renderer);
    SDL_RenderGetClipRect(m_renderer, &m_savedClip);
    m_clips.clear();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    replay();
    SDL_SetRenderDrawColor(m_renderer, m_savedColour.r, m_savedColour.g, m_savedColour.b, m_savedColour.a);
    SDL_SetRenderDrawBlendMode(m_renderer, m_savedBlend);
    SDL_RenderSetClipRect(m_renderer, m_savedClipEnabled ? &m_savedClip : nullptr);
    SDL_RenderFlush(m_renderer);
    dropUnusedMeshPictures();
    std::swap(m_frame, m_lastDrawn);
    m_textureChangesDrawn = m_textureChanges;
    m_mustDraw = false;
    return true;
}

RenderBackend::Command& RenderBackend::record(Command::Kind kind, const std::vector<DrawVertex>* vertices,
                                              const std::vector<int>* indices) {
    Command& command = m_frame.commands.emplace_back();
    command.kind = kind;
    if (vertices) {
        command.firstVertex = m_frame.vertices.size();
        command.vertexCount = vertices->size();
        m_frame.vertices.insert(m_frame.vertices.end(), vertices->begin(), vertices->end());
    }
    if (indices) {
        command.firstIndex = m_frame.indices.size();
        command.indexCount = indices->size();
        m_frame.indices.insert(m_frame.indices.end(), indices->begin(), indices->end());
    }
    return command;
}

void RenderBackend::replay() {
    for (const Command& c : m_frame.commands) {
        const DrawVertex* vertices = m_frame.vertices.data() + c.firstVertex;
        const int* indices = m_frame.indices.data() + c.firstIndex;
        switch (c.kind) {
        case Command::Kind::Fill:
            doFill(c.color);
            break;
        case Command::Kind::Quad:
            doQuad(c.texture, c.corners, c.uvMin, c.uvMax, c.color);
            break;
        case Command::Kind::Triangles:
            doTriangles(c.texture, vertices, c.vertexCount, indices, c.indexCount);
            break;
        case Command::Kind::Mesh:
            doMesh(c.key, c.texture, vertices, c.vertexCount, indices, c.indexCount);
            break;
        case Command::Kind::PushClip:
            doPushClip(c.clip);
            break;
        case Command::Kind::PopClip:
            doPopClip();
            break;
        }
    }
}

void RenderBackend::fill(Color color) {
    if (!m_recording)
        return doFill(color);
    record(Command::Kind::Fill).color = color;
}

void RenderBackend::drawQuad(TextureId texture, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax,
                             Color color) {
    if (!m_recording)
        return doQuad(texture, corners, uvMin, uvMax, color);
    Command& c = record(Command::Kind::Quad);
    c.texture = texture, c.corners = corners, c.uvMin = uvMin, c.uvMax = uvMax, c.color = color;
}

void RenderBackend::drawTriangles(TextureId texture, const std::vector<DrawVertex>& vertices,
                                  const std::vector<int>& indices) {
    if (!m_recording)
        return doTriangles(texture, vertices.data(), vertices.size(), indices.data(), indices.size());
    record(Command::Kind::Triangles, &vertices, &indices).texture = texture;
}

void RenderBackend::drawMesh(MeshKey key, TextureId texture, const std::vector<DrawVertex>& vertices,
                             const std::vector<int>& indices) {
    if (!m_recording)
        return doMesh(key, texture, vertices.data(), vertices.size(), indices.data(), indices.size());
    Command& c = record(Command::Kind::Mesh, &vertices, &indices);
    c.texture = texture, c.key = key;
}

void RenderBackend::pushClip(SDL_Rect rect) {
    if (!m_recording)
        return doPushClip(rect);
    ++m_recordedClips;
    record(Command::Kind::PushClip).clip = rect;
}

void RenderBackend::popClip() {
    if (!m_recording)
        return doPopClip();
    assert(m_recordedClips > 0 && "RenderBackend::popClip without pushClip");
    --m_recordedClips;
    record(Command::Kind::PopClip);
}

void RenderBackend::doFill(Color color) {
    SDL_Color c = toSdl(color);
    if (c.a == 0)
        return;
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    // An opaque fill needs no blending; the software renderer then fills instead of blending each pixel.
    if (c.a == 255)
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    if (m_clips.empty() && c.a == 255) {
        SDL_RenderClear(m_renderer);
    } else if (m_clips.empty()) {
        Vec2 s = size();
        SDL_FRect all{0, 0, s.x, s.y};
        SDL_RenderFillRectF(m_renderer, &all);
    } else {
        SDL_RenderFillRect(m_renderer, &m_clips.back());
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void RenderBackend::doQuad(TextureId texture, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax,
                           Color color) {
    SDL_Color c = toSdl(color);
    if (c.a == 0)
        return;
    SDL_Texture* tex = lookup(texture);
    if (isAxisAligned(corners)) {
        SDL_FRect dst{corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[3].y - corners[0].y};
        if (!tex) {
            SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
            if (c.a == 255)
                SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(m_renderer, &dst);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        // A blit when the part of the texture is whole texels; anything finer goes through geometry.
        Vec2 size = textureSize(texture);
        float sx = uvMin.x * size.x, sy = uvMin.y * size.y, ex = uvMax.x * size.x, ey = uvMax.y * size.y;
        if (sx == std::floor(sx) && sy == std::floor(sy) && ex == std::floor(ex) && ey == std::floor(ey) &&
            ex > sx && ey > sy) {
            SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(ex - sx),
                         static_cast<int>(ey - sy)};
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            SDL_RenderCopyF(m_renderer, tex, &src, &dst);
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            return;
        }
    }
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
    SDL_RenderGeometry(m_renderer, lookup(texture), m_scratch.data(), static_cast<int>(vertexCount), indices,
                       static_cast<int>(indexCount / 3 * 3));
}

void RenderBackend::doMesh(MeshKey key, TextureId texture, const DrawVertex* vertices, size_t vertexCount,
                           const int* indices, size_t indexCount) {
    SDL_Texture* source = lookup(texture);
    if (!source || vertexCount == 0 || indexCount < 3 || !keepsMeshPictures()) {
        doTriangles(texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    // One colour for the whole mesh becomes the blit's modulation; anything else is drawn directly.
    Color colour = vertices[0].color;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const DrawVertex& v : std::span(vertices, vertexCount)) {
        if (v.color.r != colour.r || v.color.g != colour.g || v.color.b != colour.b ||
            v.color.a != colour.a) {
            doTriangles(texture, vertices, vertexCount, indices, indexCount);
            return;
        }
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    constexpr float kLargest = 4096;
    if (!(maxX - minX < kLargest && maxY - minY < kLargest) || !std::isfinite(minX + minY)) {
        doTriangles(texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    // Triangles of one mesh that overlap (a fold turned one over) each blend on the screen; unblended in a
    // picture of their own the last would hide the others. Those are drawn directly, after the rest.
    const int* allIndices = indices;
    size_t allCount = indexCount;
    bool folded = splitFolds(vertices, indices, indexCount, m_keptIndices, m_directIndices);
    if (folded) {
        if (m_keptIndices.empty()) {
            doTriangles(texture, vertices, vertexCount, indices, indexCount);
            return;
        }
        indices = m_keptIndices.data();
        indexCount = m_keptIndices.size();
    }
    SDL_Color c = toSdl(colour);
    if (c.a == 0)
        return;
    // Whole-pixel origin: the rasteriser then sees the same sub-pixel positions as on the screen.
    int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    int width = static_cast<int>(std::ceil(maxX)) + 2 - x0,
        height = static_cast<int>(std::ceil(maxY)) + 2 - y0;
    m_meshScratch.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        const DrawVertex& v = vertices[i];
        m_meshScratch[i] = {{v.position.x - static_cast<float>(x0), v.position.y - static_cast<float>(y0)},
                            {255, 255, 255, 255},
                            {v.uv.x, v.uv.y}};
    }
    MeshPicture& picture = m_meshPictures[key];
    picture.used = true;
    bool same = picture.target && picture.texture == texture &&
                std::equal(picture.indices.begin(), picture.indices.end(), indices, indices + indexCount) &&
                picture.vertices.size() == m_meshScratch.size() &&
                std::memcmp(picture.vertices.data(), m_meshScratch.data(),
                            m_meshScratch.size() * sizeof(SDL_Vertex)) == 0;
    if (!same) {
        if (!redrawMeshPicture(picture, source, indices, indexCount, width, height)) {
            doTriangles(texture, vertices, vertexCount, allIndices, allCount);
            return;
        }
        picture.texture = texture;
        picture.indices.assign(indices, indices + indexCount);
        picture.vertices = m_meshScratch;
    }
    SDL_Rect from{0, 0, width, height};
    SDL_Rect to{x0, y0, width, height};
    SDL_SetTextureColorMod(picture.target, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(picture.target, c.a);
    SDL_RenderCopy(m_renderer, picture.target, &from, &to);
    if (folded)
        doTriangles(texture, vertices, vertexCount, m_directIndices.data(), m_directIndices.size());
}

bool RenderBackend::keepsMeshPictures() {
    if (m_meshPictureSupport < 0) {
        SDL_RendererInfo info{};
        m_meshPictureSupport = SDL_GetRendererInfo(m_renderer, &info) == 0 &&
                               (info.flags & SDL_RENDERER_SOFTWARE) && SDL_RenderTargetSupported(m_renderer);
    }
    if (!m_meshPictureSupport || SDL_GetRenderTarget(m_renderer))
        return false;
    // A scaled renderer (a letterboxed window) would blit the picture scaled, softer than the triangles.
    float sx = 0, sy = 0;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    return sx == 1 && sy == 1;
}

bool RenderBackend::redrawMeshPicture(MeshPicture& picture, SDL_Texture* source, const int* indices,
                                      size_t indexCount, int width, int height) {
    if (picture.width < width || picture.height < height) {
        if (picture.target)
            SDL_DestroyTexture(picture.target);
        // Some room to grow, so a wobbling mesh does not make a new texture every frame.
        int w = (std::max(width, picture.width) + 31) / 32 * 32,
            h = (std::max(height, picture.height) + 31) / 32 * 32;
        picture = {};
        picture.target =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!picture.target)
            return false;
        SDL_SetTextureBlendMode(picture.target, SDL_BLENDMODE_BLEND);
        picture.width = w, picture.height = h;
        picture.used = true;
    }
    // Unblended, the triangles copy the texels as they are (alpha included) on SDL's fast path; the one
    // blend happens in the blit. The target switch keeps the screen's viewport and clip for the return.
    if (SDL_SetRenderTarget(m_renderer, picture.target) != 0)
        return false;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_Rect area{0, 0, width, height};
    SDL_RenderFillRect(m_renderer, &area);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(m_renderer, source, m_meshScratch.data(), static_cast<int>(m_meshScratch.size()),
                       indices, static_cast<int>(indexCount / 3 * 3));
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    ++m_meshRedraws;
    return true;
}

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
