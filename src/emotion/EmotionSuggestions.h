#pragma once

#include "emotion/EmotionWordList.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

class Random;

/// How many suggestions the emotion panel shows; a list may hold more, of which the first are shown.
inline constexpr size_t kShownSuggestions = 12;

// A suggestion list is built as positions in the mode's word list, so that telling whether it already
// holds a word compares numbers, and becomes words only when it is done.

/// Twelve words of `list` at independent uniform positions, so a word may come twice. `list` is not empty.
std::vector<std::string> AllRandomWord(const EmotionWordList& list, Random& random);
/// Appends `howmany` independent uniform positions of `list`, with no check against those already in
/// `suggestions`. `list` is not empty.
void PartRandom(int howmany, const EmotionWordList& list, std::vector<size_t>& suggestions, Random& random);
/// Appends `position` unless `suggestions` already holds its word, at that or at its other position.
void ishad(size_t position, const EmotionWordList& list, std::vector<size_t>& suggestions);
/// Walks `list` from position 0 and appends (through `ishad`) each word whose first 16-bit unit, or second
/// one, is `word`; stops after the word that brings `suggestions` to 13 entries or more.
void pipei(char16_t word, const EmotionWordList& list, std::vector<size_t>& suggestions);
/// The suggestions for the typed `text`: the matches of its last 16-bit unit, then, while there are at
/// most 11 and the text has two units or more, those of the second-to-last unit, then random words of
/// `list` up to twelve. May hold 13 words. An empty text matches nothing and gets twelve random words
/// (the panel itself keeps its suggestions for an empty text unless it may draw new ones).
std::vector<std::string> suggestionsFor(std::string_view text, const EmotionWordList& list, Random& random);
/// The words at `positions` of `list`, in order.
std::vector<std::string> wordsAt(const EmotionWordList& list, std::span<const size_t> positions);

} // namespace purrnal
