#pragma once

#include "platform/art/ArtSheet.h"

#include <vector>

namespace purrnal {

class PictureCatalogue;

/// Adds every picture of the diary to `catalogue`, in the order the art sheets show them: the numbered cat
/// sets in index order, then the interface pictures; the grey cat with a "?" becomes the placeholder. Call
/// it once, on an empty catalogue, before the first picture is asked for.
void addDiaryPictures(PictureCatalogue& catalogue);

/// The art sheets of the diary's pictures: positive cats, each negative cat beside its comforted twin, the
/// festival cats on four pages (happy and low-mood cat of each festival side by side), the activity cats and
/// the interface pictures.
std::vector<ArtSheetPage> diaryArtSheets();

} // namespace purrnal
