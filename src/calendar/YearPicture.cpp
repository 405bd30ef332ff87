/*
 * Paints a year of moods as one fixed-size image and stores it as a new PNG. `saveInFolder` makes
 * the folder, looks for a free numbered name and hands it to `write`, which draws the whole
 * picture in memory before it opens the file. Failures travel back through `error`, together with
 * false or an empty path. An existing picture is never replaced, because the file is opened in a
 * mode that fails when the name is taken.
 */
#include "calendar/YearPicture.h"

#include "calendar/FestivalCalendar.h"
#include "calendar/YearMoods.h"
#include "platform/art/ArtKit.h"
#include "platform/art/Picture.h"
#include "platform/art/TextPainter.h"

#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace purrnal::YearPicture {

namespace {

namespace fs = std::filesystem;

// The picture's grid, in pixels.
constexpr double kMargin = 56;
constexpr double kLabelColumn = 70;
constexpr double kColumn = 34;
constexpr double kSquare = 27;
constexpr double kRow = 44;
constexpr double kTitleHeight = 150;
constexpr double kHeaderHeight = 34;
constexpr double kLegendHeight = 84;
// 112 + 70 + 31 × 34 = 1236 pixels wide; the height below adds up to 150 + 34 + 528 + 84 + 56 =
// 852. Changing a grid constant resizes the image with it.
constexpr int kWidth = static_cast<int>(2 * kMargin + kLabelColumn + 31 * kColumn);
constexpr int kHeight = static_cast<int>(kTitleHeight + kHeaderHeight + 12 * kRow + kLegendHeight + kMargin);

// Scales colour components from 0..1 to the 0..255 that the drawing helpers take; alpha is
// dropped.
art::Rgb rgb(Color c) {
    return {c.r * 255.0, c.g * 255.0, c.b * 255.0};
}

void square(cairo_t* cr, double x, double y, double size, Color colour) {
    art::roundedRectPath(cr, x, y, size, size, size * 0.22);
    art::fill(cr, rgb(colour));
}

// Paints back to front: the cream ground, the paper panel, then titles, grid and legend, since
// later strokes cover earlier ones.
void draw(cairo_t* cr, TextPainter& text, const MoodDays& days, const FestivalCalendar& festivals, int year) {
    art::ArtContext context{cr, kWidth, kHeight, [&text]() -> TextPainter& { return text; }};
    art::setColour(cr, art::Cream);
    cairo_paint(cr);
    art::roundedRectPath(cr, 18, 18, kWidth - 36, kHeight - 36, 36);
    art::fill(cr, art::Paper);

    art::label(context, std::to_string(year) + "年", kWidth / 2.0, 74, 52, art::Ink);
    art::label(context, "喵记 · 一格一天的心情", kWidth / 2.0, 124, 22, art::Bark);

    const double gridLeft = kMargin + kLabelColumn;
    const double gridTop = kTitleHeight + kHeaderHeight;
    for (int d = 1; d <= 31; ++d) {
        // Labels 1, 5, 10, 15, 20, 25 and 31; 30 is left out because its label would crowd the one
        // for 31.
        if (d == 1 || (d % 5 == 0 && d != 30) || d == 31)
            art::label(context, std::to_string(d), gridLeft + (d - 0.5) * kColumn, kTitleHeight + 14, 16,
                       art::Bark);
    }
    for (int m = 1; m <= 12; ++m) {
        const double rowTop = gridTop + (m - 1) * kRow;
        art::label(context, std::to_string(m) + "月", kMargin + kLabelColumn / 2, rowTop + kSquare / 2 + 2,
                   18, art::Umber);
        for (int d = 1; d <= daysInMonth(year, m); ++d) {
            const DateTime day(year, m, d);
            // Centres the 27-pixel square in its 34-pixel column, leaving 3.5 pixels on either
            // side.
            const double x = gridLeft + (d - 1) * kColumn + (kColumn - kSquare) / 2;
            const auto share = days.day(day).share();
            // A day without cats gets a 19-pixel square, inset by 4 on each side so that it stays
            // centred in the same place.
            if (share)
                square(cr, x, rowTop, kSquare, moodColour(*share));
            else
                square(cr, x + 4, rowTop + 4, kSquare - 8, kNoMoodColour);
            if (!festivals.festivalOf(day).empty()) {
                // The dot spans roughly 31 to 37 pixels below the row's top, clear of the square
                // above it and of the next row at 44.
                art::circlePath(cr, x + kSquare / 2, rowTop + kSquare + 7, 3.2);
                art::fill(cr, art::Ink);
            }
        }
    }

    // The legend: the palette from heavy to bright, an empty day and the festival mark.
    const double legendY = gridTop + 12 * kRow + 36;
    double x = gridLeft;
    art::label(context, "低落", x + 22, legendY, 18, art::Umber);
    x += 50;
    for (int i = 0; i <= 4; ++i) {
        // Dividing as float gives shares 0, 0.25, 0.5, 0.75 and 1; integer division would make the
        // first four samples all 0.
        square(cr, x, legendY - kSquare / 2, kSquare, moodColour(static_cast<float>(i) / 4));
        x += kSquare + 6;
    }
    art::label(context, "积极", x + 22, legendY, 18, art::Umber);
    x += 90;
    square(cr, x + 4, legendY - kSquare / 2 + 4, kSquare - 8, kNoMoodColour);
    art::label(context, "没有记录", x + kSquare + 42, legendY, 18, art::Umber);
    x += kSquare + 120;
    art::circlePath(cr, x + 6, legendY, 3.2);
    art::fill(cr, art::Ink);
    art::label(context, "节日与节气", x + 66, legendY, 18, art::Umber);
}

// Cairo calls this with successive pieces of the PNG; `closure` is the open FILE. A short write is
// reported as an error, which makes the PNG writer stop and return that status.
cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

// Closes the file if `write` is left before it releases the handle; unique_ptr does not call it
// for a null pointer.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool write(const MoodDays& days, const FestivalCalendar& festivals, int year, const std::string& path,
           std::string& error) {
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
    cairo_t* cr = cairo_create(surface.get());
    TextPainter text;
    draw(cr, text, days, festivals, year);
    cairo_destroy(cr);
    // Finishes pending drawing before the surface's pixels are read for the PNG.
    cairo_surface_flush(surface.get());

    // "x": made new or not at all, so an earlier picture is never written over.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wbx"));
    if (!file) {
        error = errno == EEXIST ? "a picture is already at " + path + "; it is kept as it is"
                                : "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), writeToFile, file.get());
    // Buffered bytes may reach the disk only at close, so its result counts as part of the write.
    // Releasing the pointer first keeps the deleter from closing the file a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (status != CAIRO_STATUS_SUCCESS || !closed) {
        std::error_code ignored;
        // The exclusive open means this call created the file, so removing the partial picture
        // cannot delete an earlier one.
        fs::remove(path, ignored);
        error = "cannot write " + path + ": the disk refused the picture";
        return false;
    }
    return true;
}

// An empty variable is treated like an unset one; with neither usable, the empty result makes
// `saveInFolder` report the missing folder.
std::string picturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        return pictures;
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / "Pictures").string();
    return "";
}

std::string saveInFolder(const MoodDays& days, const FestivalCalendar& festivals, int year,
                         const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "no pictures folder: set XDG_PICTURES_DIR or HOME";
        return "";
    }
    std::error_code made;
    // A folder that already exists is not an error here.
    fs::create_directories(folder, made);
    if (made) {
        error = "cannot make the folder " + folder + ": " + made.message();
        return "";
    }
    for (int n = 1; n <= 999; ++n) {
        // The first picture of 2024 is purrnal-2024.png, the next purrnal-2024-2.png.
        const std::string name =
            "purrnal-" + std::to_string(year) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        const std::string path = (fs::path(folder) / name).string();
        std::error_code ignored;
        if (fs::exists(path, ignored))
            continue;
        if (write(days, festivals, year, path, error))
            return path;
        // If the name is occupied after a failed write, for instance because another process took
        // it after the check above, the next number is tried. If nothing is there, the failure
        // lies elsewhere, and the message from `write` is kept for the caller.
        if (!fs::exists(path, ignored))
            return "";
    }
    error = "the folder " + folder + " already holds 999 pictures of " + std::to_string(year);
    return "";
}

} // namespace purrnal::YearPicture
