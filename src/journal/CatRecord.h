#pragma once

#include <string>
#include <string_view>

namespace purrnal {

/// One journal entry as the entry panels hand it to the journal writer.
struct CatRecord {
    std::string name;
    /// The emotion word ("开心喵" for activity cats).
    std::string nickname;
    int level = 1;
    std::string type;
    int sprite = 0;
    std::string think;
};

/// Which picture set a record's picture comes from, and its index there.
struct CatPicture {
    enum class Set { Positive, Negative, NegativeRelieved, Festival, Activity };
    Set set = Set::Positive;
    int index = 0;
    friend bool operator==(const CatPicture&, const CatPicture&) = default;
};

/// The picture of a record of `type` and `sprite`, comforted or not.
CatPicture pictureOfRecord(std::string_view type, int sprite, bool comforted);

} // namespace purrnal
