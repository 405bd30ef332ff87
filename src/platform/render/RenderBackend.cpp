#include "platform/render/RenderBackend.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace purrnal {

namespace {

SDL_Color toSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// SDL's software renderer has no custom blend modes, so textures hold straight alpha and every renderer
// blends the same way. Fully transparent pixels take the average colour of their visible neighbours: a
// filtering renderer then blends an edge toward the picture's own colour instead of toward black.
void toStraightAlpha(const uint8_t* src, int width, int height, int stride, std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * stride);
        uint32_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 0 || a == 255) {
                dst[x] = a == 0 ? 0 : p;
                continue;
            }
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            dst[x] = a << 24 | un(p >> 16 & 0xff) << 16 | un(p >> 8 & 0xff) << 8 | un(p & 0xff);
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t& p = out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            if (p >> 24 != 0)
                continue;
            uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    uint32_t q =
                        out[static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx)];
                    if (q >> 24 == 0)
                        continue;
                    r += q >> 16 & 0xff, g += q >> 8 & 0xff, b += q & 0xff, ++n;
                }
            }
            if (n > 0)
                p = (r / n) << 16 | (g / n) << 8 | (b / n);
        }
    }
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
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return 0;
    toStraightAlpha(premultipliedArgb, width, height, stride, m_uploadScratch);
    SDL_UpdateTexture(texture, nullptr, m_uploadScratch.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return m_textures.insert({texture, width, height}).index + 1;
}

void RenderBackend::destroyTexture(TextureId texture) {
    if (const Slot* slot = find(texture)) {
        SDL_DestroyTexture(slot->texture);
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
    SDL_GetRenderDrawColor(m_renderer, &m_savedColour.r, &m_savedColour.g, &m_savedColour.b,
                           &m_savedColour.a);
    SDL_GetRenderDrawBlendMode(m_renderer, &m_savedBlend);
    m_savedClipEnabled = SDL_RenderIsClipEnabled(m_renderer);
    SDL_RenderGetClipRect(m_renderer, &m_savedClip);
    m_clips.clear();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void RenderBackend::endFrame() {
    assert(m_clips.empty() && "RenderBackend: every pushClip needs its popClip before the frame ends");
    SDL_SetRenderDrawColor(m_renderer, m_savedColour.r, m_savedColour.g, m_savedColour.b, m_savedColour.a);
    SDL_SetRenderDrawBlendMode(m_renderer, m_savedBlend);
    SDL_RenderSetClipRect(m_renderer, m_savedClipEnabled ? &m_savedClip : nullptr);
    SDL_RenderFlush(m_renderer);
}

void RenderBackend::fill(Color color) {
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

void RenderBackend::drawQuad(TextureId texture, const std::array<Vec2, 4>& corners, Vec2 uvMin, Vec2 uvMax,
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

void RenderBackend::drawTriangles(TextureId texture, const std::vector<DrawVertex>& vertices,
                                  const std::vector<int>& indices) {
    if (vertices.empty() || indices.size() < 3)
        return;
    m_scratch.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = vertices[i];
        m_scratch[i] = {{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(m_renderer, lookup(texture), m_scratch.data(), static_cast<int>(m_scratch.size()),
                       indices.data(), static_cast<int>(indices.size() / 3 * 3));
}

void RenderBackend::pushClip(SDL_Rect rect) {
    if (!m_clips.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&rect, &m_clips.back(), &both))
            both = {m_clips.back().x, m_clips.back().y, 0, 0};
        rect = both;
    }
    m_clips.push_back(rect);
    applyClip();
}

void RenderBackend::popClip() {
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
