#include "platform/art/ArtSheet.h"
#include "platform/art/PictureCatalogue.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

using namespace purrnal;

TEST(ArtSheet, WritesOneReadablePngPerSet) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "purrnal-art-sheet-test";
    std::filesystem::create_directories(dir);
    PictureCatalogue catalogue;
    ArtSheetResult result = writeArtSheets(catalogue, (dir / "art.png").string());
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.files.size(), 8u);
    EXPECT_EQ(result.files.front(), (dir / "art-po.png").string());
    for (const std::string& file : result.files) {
        cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
        EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << file;
        EXPECT_GT(cairo_image_surface_get_height(png), 160) << file;
        cairo_surface_destroy(png);
    }
    EXPECT_EQ(catalogue.drawCount(), catalogue.names().size()) << "each picture once, none kept";
    std::filesystem::remove_all(dir);
}

TEST(ArtSheet, AnUnwritablePathSaysWhy) {
    PictureCatalogue catalogue;
    ArtSheetResult result = writeArtSheets(catalogue, "/nonexistent-folder/art.png");
    EXPECT_NE(result.error.find("/nonexistent-folder/art-po.png"), std::string::npos) << result.error;
    EXPECT_TRUE(result.files.empty());
    EXPECT_NE(writeArtSheets(catalogue, "").error, "");
}
