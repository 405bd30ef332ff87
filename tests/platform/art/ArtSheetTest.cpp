/*
 * Checks that each page of named catalogue pictures becomes one PNG, with the page's key worked
 * into the file name, and that a failed write is reported in the result. Both tests fill a
 * catalogue with generated dots, hand a page list to writeArtSheets and read the error text and
 * file list it returns.
 */
#include "platform/art/ArtSheet.h"
#include "platform/art/ArtKit.h"
#include "platform/art/PictureCatalogue.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cairo.h>

using namespace purrnal;

namespace {

void addDots(PictureCatalogue& catalogue, int count) {
    for (int i = 0; i < count; ++i)
        catalogue.add("dot-" + std::to_string(i), 120, 80, [](art::ArtContext& a) {
            art::circlePath(a.cr, a.width / 2, a.height / 2, 30);
            art::fill(a.cr, art::Gold);
        });
}

} // namespace

TEST(ArtSheet, WritesOneReadablePngPerPage) {
    TempFolder dir;
    PictureCatalogue catalogue;
    addDots(catalogue, 5);
    std::vector<ArtSheetPage> pages = {{"odd", "奇数", {"dot-1", "dot-3"}, 2},
                                       {"all", "全部", catalogue.names(), 4}};
    ArtSheetResult result = writeArtSheets(catalogue, pages, (dir.path() / "art.png").string());
    ASSERT_EQ(result.error, "");
    // Both asserts end the test here on failure, so front() below is not called on an empty list.
    ASSERT_EQ(result.files.size(), 2u);
    EXPECT_EQ(result.files.front(), (dir.path() / "art-odd.png").string());
    for (const std::string& file : result.files) {
        cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
        EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << file;
        EXPECT_GT(cairo_image_surface_get_height(png), 160) << file;
        cairo_surface_destroy(png);
    }
    // Two dots on the first page and five on the second make 7, so dot-1 and dot-3 are painted
    // twice.
    EXPECT_EQ(catalogue.drawCount(), 7u) << "each thumbnail drawn afresh, none kept";
}

TEST(ArtSheet, AnUnwritablePathSaysWhy) {
    PictureCatalogue catalogue;
    addDots(catalogue, 1);
    std::vector<ArtSheetPage> pages = {{"po", "一", {"dot-0"}, 1}};
    ArtSheetResult result = writeArtSheets(catalogue, pages, "/nonexistent-folder/art.png");
    // The message must name the page's own file, key included, rather than the path that was
    // passed in.
    EXPECT_NE(result.error.find("/nonexistent-folder/art-po.png"), std::string::npos) << result.error;
    EXPECT_TRUE(result.files.empty());
    EXPECT_NE(writeArtSheets(catalogue, pages, "").error, "");
}
