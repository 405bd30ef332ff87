#include "emotion/EmotionSuggestions.h"

#include "platform/time/Random.h"
#include "platform/ui/Utf16.h"

#include <algorithm>
#include <cassert>

namespace purrnal {

namespace {

// One match pass stops at this many suggestions, one more than are shown.
constexpr size_t kMatchLimit = kShownSuggestions + 1;

} // namespace

std::vector<std::string> AllRandomWord(const EmotionWordList& list, Random& random) {
    std::vector<size_t> suggestions;
    suggestions.reserve(kShownSuggestions);
    PartRandom(static_cast<int>(kShownSuggestions), list, suggestions, random);
    return wordsAt(list, suggestions);
}

void PartRandom(int howmany, const EmotionWordList& list, std::vector<size_t>& suggestions, Random& random) {
    assert(list.size() > 0 && "PartRandom: there is no word to draw from an empty list");
    for (int i = 0; i < howmany; ++i)
        suggestions.push_back(static_cast<size_t>(random.range(0, static_cast<int>(list.size()))));
}

void ishad(size_t position, const EmotionWordList& list, std::vector<size_t>& suggestions) {
    size_t word = list.firstPositionOf(position);
    bool held = std::any_of(suggestions.begin(), suggestions.end(),
                            [&](size_t other) { return list.firstPositionOf(other) == word; });
    if (!held)
        suggestions.push_back(position);
}

void pipei(char16_t word, const EmotionWordList& list, std::vector<size_t>& suggestions) {
    // The walk from position 0 stops after the word that brings the suggestions to the limit. Only words
    // holding `word` change them, so it may jump from one such word to the next and stop before the next
    // instead; but even a walk that starts at the limit looks at the word at position 0.
    for (size_t position : list.positionsWithUnit(word)) {
        if (suggestions.size() >= kMatchLimit && position > 0)
            return;
        ishad(position, list, suggestions);
    }
}

std::vector<std::string> suggestionsFor(std::string_view text, const EmotionWordList& list, Random& random) {
    std::vector<size_t> suggestions;
    suggestions.reserve(kMatchLimit);
    size_t units = utf16Length(text);
    if (units >= 1)
        pipei(utf16At(text, units - 1), list, suggestions);
    if (suggestions.size() < kShownSuggestions && units >= 2)
        pipei(utf16At(text, units - 2), list, suggestions);
    if (suggestions.size() < kShownSuggestions)
        PartRandom(static_cast<int>(kShownSuggestions - suggestions.size()), list, suggestions, random);
    return wordsAt(list, suggestions);
}

std::vector<std::string> wordsAt(const EmotionWordList& list, std::span<const size_t> positions) {
    std::vector<std::string> words;
    words.reserve(positions.size());
    for (size_t position : positions)
        words.push_back(list[position]);
    return words;
}

} // namespace purrnal
