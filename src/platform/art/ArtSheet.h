#pragma once

#include <string>
#include <vector>

namespace purrnal {

class PictureCatalogue;

/// What writing the art sheets did: the PNG files written and, when one could not be written, why.
struct ArtSheetResult {
    std::vector<std::string> files;
    std::string error;
};

/// One sheet: the pictures it shows, in order, `columns` to a row under a title.
struct ArtSheetPage {
    std::string suffix; ///< the file is named after the sheet path with "-suffix" before ".png"
    std::string title;
    std::vector<std::string> names;
    int columns = 8;
};

/// Draws the pictures of each page as labelled thumbnails (160 px tall) on one PNG each, named after
/// `pngPath`: "sheet.png" and the page "po" give sheet-po.png. Pictures are drawn afresh and not kept by
/// the catalogue; writing stops at the first file that cannot be written.
ArtSheetResult writeArtSheets(PictureCatalogue& catalogue, const std::vector<ArtSheetPage>& pages,
                              const std::string& pngPath);

} // namespace purrnal
