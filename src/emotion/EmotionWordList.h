#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

/// One mode's emotion words in their fixed order, cut into numbered groups of neighbouring positions.
/// A group number is the picture index of the cat a word gives, and is stored in the journal, so the
/// order and the cuts never change. Any text that is not a word of the list belongs to the other group,
/// numbered one past the last group.
class EmotionWordList {
public:
    /// An empty list whose every text is of the other group 0; the vocabulary replaces it when built.
    EmotionWordList() = default;
    /// The list of `words`, with group g running from `groupStarts[g]` up to the next start (the last
    /// group to the end). `groupStarts` begins with 0 and ascends; the words are copied.
    EmotionWordList(std::span<const std::string_view> words, std::span<const int> groupStarts);

    const std::vector<std::string>& words() const { return m_words; }
    size_t size() const { return m_words.size(); }
    const std::string& operator[](size_t position) const { return m_words[position]; }

    /// The first position of the word at `position`: itself unless the word stands earlier too.
    size_t firstPositionOf(size_t position) const { return m_firstPositions[position]; }
    /// The group of `text`, compared whole and unit by unit with no trimming. A word that stands twice
    /// belongs to the later of its groups; a text outside the list gives the other group.
    int groupOf(std::string_view text) const;

    /// The positions, ascending and each once, of the words whose first or second 16-bit unit is `unit`.
    /// Lives as long as the list.
    std::span<const size_t> positionsWithUnit(char16_t unit) const;

private:
    std::vector<std::string> m_words;
    std::vector<size_t> m_firstPositions;
    std::vector<int> m_groups;
    // The first two 16-bit units of every word, decoded once when the list is built so that a keystroke
    // reads no UTF-8: m_unitIndex is sorted, and m_unitPositions[i] is a word holding m_unitIndex[i].
    std::vector<char16_t> m_unitIndex;
    std::vector<size_t> m_unitPositions;
    int m_otherGroup = 0;
};

} // namespace purrnal
