/*
 * Checks when a picture catalogue paints, what it hands out for unknown names, and how it shares
 * finished pictures through a cache folder. The paint callbacks count their own calls or use the
 * catalogue's counters, so a test can tell a fresh drawing from one held in memory or read from
 * disk. The disk tests build a new catalogue for each run over the same folder, which leaves the
 * files as the only thing carried from one run to the next. Pixel bytes are compared as well,
 * since a cached or prepared picture must equal the drawn one.
 */
#include "platform/art/PictureCatalogue.h"
#include "platform/art/ArtKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace purrnal;

namespace {

// The counter is captured by address, so it must outlive any drawing by the catalogue; with null
// the square is painted uncounted.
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
    // The first get paints and the second must return the very same object, hence the comparison
    // of addresses and a count that stays at 1.
    const Picture& first = catalogue.get("b");
    EXPECT_EQ(&catalogue.get("b"), &first);
    EXPECT_EQ(paints, 1);
    // The top byte of a pixel is its alpha, so the centre of the 40 by 20 square must be fully
    // opaque.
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
    // The answer is the placeholder picture itself, so it carries its own name and not the one
    // asked for.
    EXPECT_EQ(catalogue.get("still nothing").name(), "missing");
}

// Pictures drawn once are read back by the next run from the cache folder; a damaged file, a file of an
// earlier format or another version of the art is drawn again (and the file mended).
TEST(PictureCatalogue, TheDiskCacheServesTheNextRunAndADamagedFileIsDrawnAgain) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "purrnal-picture-cache-test";
    // Files left by an interrupted run would be read back, and the first get would then not paint.
    std::filesystem::remove_all(folder);
    int paints = 0;
    // Each call starts with an empty memory and shares only the folder and the paint counter with
    // earlier runs.
    auto run = [&](const std::string& version) {
        auto catalogue = std::make_unique<PictureCatalogue>();
        catalogue->add("dot", 40, 20, [&paints](art::ArtContext& a) {
            ++paints;
            cairo_set_source_rgba(a.cr, 0.2, 0.6, 0.9, 0.5);
            // Seven radians is a little over a full turn (about 6.28), so the arc closes the whole
            // circle.
            cairo_arc(a.cr, 20, 10, 8, 0, 7);
            cairo_fill(a.cr);
        });
        catalogue->setDiskCache(folder.string(), version);
        return catalogue;
    };
    auto pixels = [](const Picture& p) {
        // Copies whole rows, stride included, so the bytes stay available after the catalogue that
        // owned the picture is gone.
        return std::vector<uint8_t>(p.data(), p.data() + static_cast<ptrdiff_t>(p.stride()) * p.height());
    };
    auto first = run("1");
    std::vector<uint8_t> drawn = pixels(first->get("dot"));
    EXPECT_EQ(paints, 1);

    auto second = run("1");
    EXPECT_EQ(pixels(second->get("dot")), drawn);
    EXPECT_EQ(paints, 1) << "read from the cache";
    EXPECT_EQ(second->cacheReadCount(), 1u);

    // One picture must leave exactly one file, because the damage below is done to whichever file
    // the folder lists first.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::path file = std::filesystem::directory_iterator(folder)->path();
    struct Damage {
        const char* what;
        std::function<void()> apply;
    } damages[] = {
        {"a changed pixel",
         [&] {
             // Opening for both reading and writing keeps the contents, so only the byte at offset
             // 100 changes.
             std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
             damage.seekp(100);
             damage.put('\x7f');
         }},
        {"a file cut short", [&] { std::filesystem::resize_file(file, 1000); }},
        {"a file grown longer", [&] { std::ofstream(file, std::ios::app | std::ios::binary).put('\0'); }},
        {"an empty file", [&] { std::filesystem::resize_file(file, 0); }},
        {"the earlier format",
         [&] {
             // Overwriting the eighth byte alone must be enough for the file to be refused.
             std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
             damage.seekp(7);
             damage.put('1');
         }},
    };
    // The order matters little because each damage starts from a good file: the run before it has
    // drawn the picture again and rewritten the cache.
    for (const Damage& damage : damages) {
        damage.apply();
        int before = paints;
        EXPECT_EQ(pixels(run("1")->get("dot")), drawn) << damage.what;
        EXPECT_EQ(paints, before + 1) << damage.what << " is drawn again";
        // A further run with an unchanged count proves that the redrawn picture reached the disk.
        run("1")->get("dot");
        EXPECT_EQ(paints, before + 1) << damage.what << ": and mended";
    }
    run("2")->get("dot");
    // One paint for the first run, one for each of the five damages and one for version 2 make 7.
    EXPECT_EQ(paints, 2 + static_cast<int>(std::size(damages))) << "another version of the art";
    std::filesystem::remove_all(folder);
}

// Pictures got ready side by side are those `get` would give (after a warm-up of the fonts, too), each
// drawn once (text included, set on the helpers' own fonts), and the next run reads them all from the
// cache the same way.
TEST(PictureCatalogue, PreparedPicturesAreTheOnesGetDrawsAndComeFromTheCacheNextTime) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "purrnal-picture-prepare-test";
    std::filesystem::remove_all(folder);
    auto fill = [](PictureCatalogue& catalogue) {
        for (int i = 0; i < 12; ++i) {
            catalogue.add("tile" + std::to_string(i), 60, 40, [i](art::ArtContext& a) {
                // Alpha climbs from 0.3 to 0.85 and the radius from 10 to 21, so tiles 0 and 10,
                // which share a colour, still differ and a mix-up shows.
                cairo_set_source_rgba(a.cr, 0.1 * (i % 10), 0.5, 0.9, 0.3 + 0.05 * i);
                cairo_arc(a.cr, 30, 20, 10 + i, 0, 7);
                cairo_fill(a.cr);
                art::label(a, std::to_string(i), 30, 20, 18);
            });
        }
    };
    // tile3 ends up in the list three times and tile0 twice, and "nothing" is unknown; the counts
    // below must still come to 12.
    std::vector<std::string> names = {"tile3", "tile0", "nothing", "tile3"};
    for (int i = 0; i < 12; ++i)
        names.push_back("tile" + std::to_string(i));
    // This catalogue has no cache folder and paints through get alone, which makes it the
    // reference for both runs.
    PictureCatalogue oneByOne;
    fill(oneByOne);
    oneByOne.warmUpText(); // its fonts come from the warm-up thread
    // The first run finds an empty folder and draws all 12 tiles; the second must read all 12 and
    // draw none.
    for (int run = 0; run < 2; ++run) {
        PictureCatalogue catalogue;
        fill(catalogue);
        catalogue.setDiskCache(folder.string(), "1");
        catalogue.prepare(names);
        EXPECT_EQ(catalogue.drawCount(), run == 0 ? 12u : 0u);
        EXPECT_EQ(catalogue.cacheReadCount(), run == 0 ? 0u : 12u);
        for (int i = 0; i < 12; ++i) {
            const Picture& prepared = catalogue.get("tile" + std::to_string(i));
            const Picture& drawn = oneByOne.get("tile" + std::to_string(i));
            // 40 is the height of a tile, so the comparison spans all its rows.
            ASSERT_EQ(std::memcmp(prepared.data(), drawn.data(), static_cast<size_t>(drawn.stride()) * 40), 0)
                << "tile" << i << ", run " << run;
        }
        EXPECT_EQ(catalogue.drawCount() + catalogue.cacheReadCount(), 12u) << "get found them all ready";
    }
    std::filesystem::remove_all(folder);
}
