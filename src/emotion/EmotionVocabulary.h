#pragma once

#include "emotion/EmotionWordList.h"

#include <string_view>

namespace purrnal {

/// The emotion panel's two word lists, positive and negative, and the classification of an entered
/// text into the picture index of its cat. Built complete on construction; the lists never change
/// afterwards except by being rebuilt identical.
class EmotionVocabulary {
public:
    /// Positive groups 0 to 27 (other 28) and negative groups 0 to 34 (other 35).
    static constexpr int kPositiveOther = 28;
    static constexpr int kNegativeOther = 35;

    EmotionVocabulary() { initEmotionWord(); }

    /// Builds both lists anew from the fixed tables, replacing the earlier ones.
    void initEmotionWord();
    /// The group of `text` in the list of the mode (`positive` or negative), compared exactly as entered;
    /// the other list is never consulted, so a word of the other mode gives this mode's other index.
    int isEmotion(std::string_view text, bool positive) const;
    /// The list of the mode.
    const EmotionWordList& wordsFor(bool positive) const {
        return positive ? PosiEmotionsWord : NeviEmotionsWord;
    }

    EmotionWordList PosiEmotionsWord;
    EmotionWordList NeviEmotionsWord;
};

} // namespace purrnal
