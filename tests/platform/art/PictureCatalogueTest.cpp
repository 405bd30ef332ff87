#include "platform/art/PictureCatalogue.h"
#include "platform/art/ArtKit.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

void addSquare(PictureCatalogue& catalogue, const std::string& name, int* paints = nullptr) {
    catalogue.add(name, 40, 20, [paints](art::ArtContext& a) {
        if (paints)
            ++*paints;
        cairo_rectangle(a.cr, 0, 0, a.width, a.height);
        art::fill(a.cr, art::Red);
    });
}

} // namespace

TEST(PictureCatalogue, KnowsAddedPicturesInOrderAndDrawsEachOnce) {
    PictureCatalogue catalogue;
    int paints = 0;
    addSquare(catalogue, "b", &paints);
    addSquare(catalogue, "a");
    EXPECT_EQ(catalogue.names(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(catalogue.info("b")->width, 40);
    EXPECT_EQ(paints, 0) << "knowing sizes must not draw";
    const Picture& first = catalogue.get("b");
    EXPECT_EQ(&catalogue.get("b"), &first);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(first.pixel(20, 10) >> 24, 0xffu);
}

TEST(PictureCatalogue, AnUnknownNameShowsTheStandInUntilTheProgramNamesAPlaceholder) {
    PictureCatalogue catalogue;
    const Picture& standIn = catalogue.get("nothing");
    EXPECT_EQ(standIn.width(), 200);
    EXPECT_NE(standIn.pixel(100, 100) >> 24, 0u) << "the stand-in is visible";
    EXPECT_TRUE(catalogue.names().empty()) << "the stand-in is no picture of the program";
    EXPECT_FALSE(catalogue.contains(""));
    addSquare(catalogue, "missing");
    catalogue.setPlaceholder("missing");
    EXPECT_EQ(catalogue.get("still nothing").name(), "missing");
}
