/*
 * Maps a record's type, sprite and comfort flag to its picture.
 */
#include "journal/CatRecord.h"

#include "journal/CatType.h"

namespace purrnal {

CatPicture pictureOfRecord(std::string_view type, int sprite, bool comforted) {
    using Set = CatPicture::Set;
    if (type == CatType::Happy)
        return {Set::Activity, sprite};
    // A comforted festival cat uses the preceding picture: sprite 5 gives index 4.
    if (isFestivalType(type))
        return {Set::Festival, comforted ? sprite - 1 : sprite};
    if (type == CatType::Positive)
        return {Set::Positive, sprite};
    return {comforted ? Set::NegativeRelieved : Set::Negative, sprite};
}

} // namespace purrnal
