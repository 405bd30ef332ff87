/*
 * Flattens a grouped word table into parallel arrays that share one position numbering, and builds
 * a sorted index from 16-bit units to those positions. The constructor does all the filling;
 * afterwards groupOf scans the words and positionsWithUnit searches the index, and neither changes
 * the list.
 */
#include "emotion/EmotionWordList.h"

#include "platform/ui/Utf16.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace purrnal {

EmotionWordList::EmotionWordList(std::span<const std::string_view> words, std::span<const int> groupStarts)
    : m_otherGroup(static_cast<int>(groupStarts.size())) {
    assert(!groupStarts.empty() && groupStarts.front() == 0 &&
           "EmotionWordList: the first group starts at 0");
    m_words.reserve(words.size());
    m_firstPositions.reserve(words.size());
    m_groups.reserve(words.size());
    std::vector<std::pair<char16_t, size_t>> units;
    for (size_t group = 0; group < groupStarts.size(); ++group) {
        size_t begin = static_cast<size_t>(groupStarts[group]);
        // With starts 0 and 3 and five words, group 0 takes positions 0 to 2 and group 1 takes 3
        // and 4.
        size_t end =
            group + 1 < groupStarts.size() ? static_cast<size_t>(groupStarts[group + 1]) : words.size();
        assert(begin < end && end <= words.size() && "EmotionWordList: groups ascend and none is empty");
        for (size_t position = begin; position < end; ++position) {
            std::string_view word = words[position];
            // The search stops at the first equal word, so the words a, b, a give the first
            // positions 0, 1, 0.
            m_firstPositions.push_back(
                static_cast<size_t>(std::find(words.begin(), words.end(), word) - words.begin()));
            m_words.emplace_back(word);
            m_groups.push_back(static_cast<int>(group));
            size_t length = utf16Length(word);
            if (length >= 1)
                units.emplace_back(utf16At(word, 0), position);
            // A word that begins with the same unit twice is indexed under it once, so no position
            // repeats within a unit's run.
            if (length >= 2 && utf16At(word, 1) != utf16At(word, 0))
                units.emplace_back(utf16At(word, 1), position);
        }
    }
    // Sorting the pairs keeps the positions of one unit ascending.
    std::sort(units.begin(), units.end());
    for (auto [unit, position] : units) {
        m_unitIndex.push_back(unit);
        m_unitPositions.push_back(position);
    }
}

int EmotionWordList::groupOf(std::string_view text) const {
    // Groups ascend with the positions, so the last matching position is the highest matching group.
    for (size_t position = m_words.size(); position-- > 0;) {
        if (m_words[position] == text)
            return m_groups[position];
    }
    return m_otherGroup;
}

std::span<const size_t> EmotionWordList::positionsWithUnit(char16_t unit) const {
    // The binary search relies on the sorted index; a unit that no word holds gives an empty span.
    auto [begin, end] = std::equal_range(m_unitIndex.begin(), m_unitIndex.end(), unit);
    return std::span(m_unitPositions)
        .subspan(static_cast<size_t>(begin - m_unitIndex.begin()), static_cast<size_t>(end - begin));
}

} // namespace purrnal
