/*
 * Builds the gallery scene with its real pictures and checks that its labels can be drawn and that
 * a rendered frame has the preview in place. The rig owns the catalogue, the picture and text
 * renderers' data and the scene, and its constructor does the building. The drawing test renders
 * into an offscreen target and reads one pixel back.
 */
#include "scenes/GalleryScene.h"
#include "art/DiaryPictures.h"
#include "platform/art/PictureCatalogue.h"
#include "platform/render/CataloguePictures.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace purrnal {
namespace {

// The order of members counts: the scene holds a pointer to the catalogue and is declared last, so
// it is destroyed first.
struct GalleryRig {
    PictureCatalogue catalogue;
    CataloguePictures pictures{catalogue};
    TextRenderer text;
    Scene scene{"Gallery"};
    GalleryRig() {
        addDiaryPictures(catalogue);
        scene.services().provide(&catalogue);
        buildGalleryScene(scene);
    }
};

TEST(GalleryScene, EveryLabelHasItsGlyphs) {
    GalleryRig rig;
    rig.scene.walk([&](Node& node) {
        if (const Text* t = node.get<Text>()) {
            TextRequest request;
            // The spans are checked as the label would show them, so markup that was parsed away
            // needs no glyphs.
            request.spans = t->spans();
            EXPECT_EQ(rig.text.unknownGlyphs(request), 0) << node.name() << ": " << t->text();
        }
    });
}

// Draws the gallery at two phone sizes; the preview panel shows the far-away cat on its own background.
// With PURRNAL_SHOTS set to a folder, the frames are written there as PNG for looking at.
TEST(GalleryScene, DrawsAtPhoneSizesWithTheLivePreview) {
    GalleryRig rig;
    for (Vec2 size : {Vec2{1080, 1920}, Vec2{1170, 2532}}) {
        std::string error;
        auto target = OffscreenTarget::create(static_cast<int>(size.x), static_cast<int>(size.y), error);
        ASSERT_TRUE(target) << error;
        RenderBackend backend(target->renderer());
        SceneRenderer renderer(backend, rig.pictures, rig.text);
        renderer.render(rig.scene, 0.25);
        Node* preview = rig.scene.find("Canvas/CatBackground/Preview");
        ASSERT_TRUE(preview);
        // Scene units per pixel, with the screen height taken as 1920 units: 1 on the first size,
        // about 0.758 on the second.
        float k = 1920 / size.y;
        Vec3 at = preview->worldPosition();
        // The scene has its origin in the middle and y upwards, the picture its origin at the top
        // left and y downwards, hence the half sizes and the subtraction.
        int px = static_cast<int>(at.x / k + size.x / 2), py = static_cast<int>(size.y / 2 - at.y / k);
        // Together with 160 units to the left this picks a point near the panel's corner, away
        // from its middle. On the taller screen 110 units become 145 pixels.
        int edgeY = py - static_cast<int>(110 / k);
        EXPECT_EQ(target->pixel(px - static_cast<int>(160 / k), edgeY) & 0xffffff,
                  0xb99060u); // the camera's background
        if (const char* folder = std::getenv("PURRNAL_SHOTS")) {
            // The width in the name keeps the two sizes from overwriting each other.
            std::string path =
                std::string(folder) + "/gallery-" + std::to_string(static_cast<int>(size.x)) + ".png";
            EXPECT_TRUE(target->writePng(path, error)) << error;
        }
    }
}

} // namespace
} // namespace purrnal
