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

/// Draws every picture of `catalogue` as a labelled thumbnail (160 px tall) on a few PNG sheets named
/// after `pngPath`: "sheet.png" gives sheet-po.png, sheet-negative.png (each negative cat beside its
/// comforted twin), sheet-festival-1.png … -4.png (happy and low-mood cat of each festival side by side),
/// sheet-activity.png and sheet-interface.png. Pictures are drawn afresh and not kept by the catalogue.
ArtSheetResult writeArtSheets(PictureCatalogue& catalogue, const std::string& pngPath);

} // namespace purrnal
