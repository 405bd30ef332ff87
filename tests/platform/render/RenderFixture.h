/*
 * Gives render tests a screen in memory to draw on and read back. Pictures painted with Cairo are
 * served by name to the scene renderer, which draws through the backend into the offscreen target,
 * where single pixels are then read and compared within a tolerance.
 */
#pragma once

#include "platform/art/Picture.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/PictureSource.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Scene.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace purrnal::test {

/// Pictures painted by the test itself: a name, a pixel size and a Cairo painter.
class TestPictures : public PictureSource {
public:
    void add(const std::string& name, int width, int height, const std::function<void(cairo_t*)>& paint) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        // Adding a name again destroys the picture held under it, so pixels handed out earlier for
        // that name must not be used afterwards.
        m_pictures[name] = Picture::fromDrawing(PictureInfo::make(name, width, height), surface);
        cairo_surface_destroy(surface);
    }
    std::optional<PicturePixels> pixels(std::string_view name) override {
        auto it = m_pictures.find(std::string(name));
        if (it == m_pictures.end())
            return std::nullopt;
        const Picture& p = *it->second;
        return PicturePixels{p.data(), p.width(), p.height(), p.stride(), p.worldSize()};
    }

private:
    std::map<std::string, std::unique_ptr<Picture>> m_pictures;
};

/// An offscreen target with a backend, pictures, a text renderer and a scene renderer.
struct RenderRig {
    explicit RenderRig(int width = 200, int height = 200) {
        std::string error;
        target = OffscreenTarget::create(width, height, error);
        EXPECT_TRUE(target) << error;
        backend = std::make_unique<RenderBackend>(target->renderer(), target->surface());
        renderer = std::make_unique<SceneRenderer>(*backend, pictures, text);
    }
    void draw(const Scene& scene, double time = 0) { renderer->render(scene, time); }
    /// The pixel as {r, g, b}.
    std::array<int, 3> rgb(int x, int y) const {
        // Red sits in bits 16 to 23 and alpha is dropped: 0xff336699 gives {51, 102, 153}.
        uint32_t p = target->pixel(x, y);
        return {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff),
                static_cast<int>(p & 0xff)};
    }

    // Order matters: members are destroyed from the last to the first, so the scene renderer goes
    // before the backend, and the backend before the target whose renderer it was given.
    TestPictures pictures;
    TextRenderer text;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<SceneRenderer> renderer;
};

// The tolerance holds for each channel by itself and includes its bounds: with 3, a wanted 128
// accepts 125 to 131. The result carries its message, so EXPECT_TRUE prints both colours.
inline ::testing::AssertionResult near(std::array<int, 3> got, std::array<int, 3> want, int tolerance = 3) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(got[i] - want[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want (" << want[0] << ", "
                   << want[1] << ", " << want[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace purrnal::test
