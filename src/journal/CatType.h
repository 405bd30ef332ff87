#pragma once

#include <string_view>

namespace purrnal {

/// The type strings of a journal record, as stored.
namespace CatType {
inline constexpr std::string_view Positive = "PositiveCat";
inline constexpr std::string_view Negative = "NagetiveCat";
inline constexpr std::string_view FestivalPositive = "FestivalPosiCat";
inline constexpr std::string_view FestivalNegative = "FestivalNaviCat";
inline constexpr std::string_view Festival = "FestivalCat";
inline constexpr std::string_view Happy = "HappyCat";
} // namespace CatType

/// The one test of a record's kind: negative for "NagetiveCat" and "FestivalNaviCat", positive otherwise.
inline bool isNegativeType(std::string_view type) {
    return type == CatType::Negative || type == CatType::FestivalNegative;
}
/// The three festival types, which land at the festival position and play the festival animation.
inline bool isFestivalType(std::string_view type) {
    return type == CatType::FestivalPositive || type == CatType::FestivalNegative ||
           type == CatType::Festival;
}
/// The types counted in "SaveHappyCat" ("FestivalCat" is positive but not counted there).
inline bool countsAsHappy(std::string_view type) {
    return type == CatType::Happy || type == CatType::Positive || type == CatType::FestivalPositive;
}

} // namespace purrnal
