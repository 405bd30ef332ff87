/*
 * Lays out pictures as labelled thumbnails, one PNG per page. A first pass measures the
 * thumbnails, because the widest sets the cell width and so the size of the canvas; a second
 * renders each at its measured scale and paints it into its cell. One text painter serves all the
 * pages, and a failed write ends the run with an error beside the files already listed.
 */
#include "platform/art/ArtSheet.h"

#include "platform/art/ArtKit.h"
#include "platform/art/PictureCatalogue.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

namespace {

using namespace art;

constexpr int ThumbHeight = 160;
constexpr int LabelHeight = 26;
constexpr int Gap = 10;
constexpr int TitleHeight = 56;
constexpr Rgb Backgrounds[] = {{47, 28, 32},   {104, 68, 41},   {142, 104, 67},
                               {185, 144, 96}, {215, 172, 117}, {252, 207, 142}};

std::string sheetPath(const std::string& pngPath, const std::string& suffix) {
    std::string stem = pngPath;
    // Only a lower-case ".png" with something before it is cut, so "art" and "art.png" both give
    // "art-po.png" for the suffix "po".
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0)
        stem.resize(stem.size() - 4);
    return stem + "-" + suffix + ".png";
}

bool writeSheet(PictureCatalogue& catalogue, const ArtSheetPage& sheet, const std::string& path,
                TextPainter& text) {
    struct Thumb {
        double scale;
        int width, height;
    };
    std::vector<Thumb> thumbs;
    int cellWidth = 0;
    for (const std::string& name : sheet.names) {
        // Names must be ones the catalogue knows, as the result is dereferenced at once.
        PictureInfo info = *catalogue.info(name);
        // Fits the picture into 240 by 160 and never enlarges it: 600 by 320 takes min(1, 0.5,
        // 0.4) = 0.4 and becomes 240 by 128.
        double scale = std::min({1.0, static_cast<double>(ThumbHeight) / info.height, 240.0 / info.width});
        Thumb t{scale, static_cast<int>(std::lround(info.width * scale)),
                static_cast<int>(std::lround(info.height * scale))};
        cellWidth = std::max(cellWidth, t.width);
        thumbs.push_back(t);
    }
    // Pages of narrow pictures still get cells 150 wide plus the gap, which leaves room for the
    // names.
    cellWidth = std::max(cellWidth, 150) + Gap;
    int cellHeight = ThumbHeight + LabelHeight + Gap;
    // Rounds up, so 17 names in 8 columns take (17 + 7) / 8 = 3 rows; columns must not be zero.
    int rows = static_cast<int>((sheet.names.size() + sheet.columns - 1) / sheet.columns);
    int width = sheet.columns * cellWidth + Gap;
    int height = TitleHeight + rows * cellHeight + Gap;

    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    setColour(cr, Cream);
    cairo_paint(cr);
    TextStyle titleStyle;
    titleStyle.size = 26;
    text.drawCentred(cr, sheet.title, width / 2.0, TitleHeight / 2.0, titleStyle);

    TextStyle labelStyle;
    labelStyle.size = 15;
    labelStyle.bold = false;
    labelStyle.maxWidth = cellWidth - 8;
    for (size_t i = 0; i < sheet.names.size(); ++i) {
        int row = static_cast<int>(i) / sheet.columns;
        int column = static_cast<int>(i) % sheet.columns;
        double x = Gap + column * cellWidth;
        double y = TitleHeight + row * cellHeight;
        // Each row sits on another of the interface colours, so the art is seen on all of them.
        roundedRectPath(cr, x, y, cellWidth - Gap, ThumbHeight + LabelHeight, 10);
        setColour(cr, Backgrounds[row % 6]);
        cairo_fill(cr);
        CairoSurfacePtr picture = catalogue.render(sheet.names[i], thumbs[i].scale);
        // Centres by the size of the rendered surface itself, within the area above the label.
        double px = x + (cellWidth - Gap - cairo_image_surface_get_width(picture.get())) / 2.0;
        double py = y + (ThumbHeight - cairo_image_surface_get_height(picture.get())) / 2.0;
        cairo_set_source_surface(cr, picture.get(), px, py);
        // The source is transparent outside the picture, so painting everywhere changes only the
        // thumbnail's own area.
        cairo_paint(cr);
        roundedRectPath(cr, x + 4, y + ThumbHeight + 2, cellWidth - Gap - 8, LabelHeight - 6, 6);
        setColour(cr, Paper, 0.92);
        cairo_fill(cr);
        text.drawCentred(cr, sheet.names[i], x + (cellWidth - Gap) / 2.0,
                         y + ThumbHeight + LabelHeight / 2.0 - 1, labelStyle);
    }
    cairo_destroy(cr);
    // A surface that could not be created carries its error status here, so it too counts as a
    // failed write.
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

ArtSheetResult writeArtSheets(PictureCatalogue& catalogue, const std::vector<ArtSheetPage>& pages,
                              const std::string& pngPath) {
    ArtSheetResult result;
    if (pngPath.empty()) {
        result.error = "--art-sheet needs a file name, for example --art-sheet art.png";
        return result;
    }
    TextPainter text;
    for (const ArtSheetPage& sheet : pages) {
        // Suffixes must differ between pages, or a later sheet overwrites an earlier one.
        std::string path = sheetPath(pngPath, sheet.suffix);
        if (!writeSheet(catalogue, sheet, path, text)) {
            result.error = "could not write the art sheet " + path + " (is the folder there and writable?)";
            return result;
        }
        result.files.push_back(path);
    }
    return result;
}

} // namespace purrnal
