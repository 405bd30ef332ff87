#include "emotion/EmotionSuggestions.h"
#include "emotion/EmotionVocabulary.h"
#include "platform/time/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace purrnal;

namespace {

bool holds(const EmotionWordList& list, const std::string& word) {
    return std::find(list.words().begin(), list.words().end(), word) != list.words().end();
}

} // namespace

// The matches of the last unit, then of the second-to-last, in list order and each word once, then random
// words of the mode up to twelve.
TEST(EmotionSuggestionsTest, MatchesComeInListOrderThenRandomWordsOfTheModeFillTwelve) {
    struct Case {
        const char* text;
        bool positive;
        std::vector<std::string> matches;
    };
    const Case cases[] = {
        // The pass stops at 13, before "心虚"; nothing random is added.
        {"心",
         false,
         {"痛心", "心焦", "心急", "恶心", "担心", "心烦", "伤心", "扎心", "心酸", "心亏", "亏心", "灰心",
          "心寒"}},
        {"安", true, {"安全", "安宁", "安心", "安详", "安逸", "安慰"}},
        // The pass for "开" finds only "开心", which is already there.
        {"开心",
         true,
         {"心满意足", "心动", "心醉", "信心十足", "安心", "放心", "开心", "心疼", "关心", "顺心"}},
        // The second pass stops at 13 too, before "安逸".
        {"安心",
         true,
         {"心满意足", "心动", "心醉", "信心十足", "安心", "放心", "开心", "心疼", "关心", "顺心", "安全",
          "安宁", "安详"}},
        // Twelve matches of the last unit leave no room for the second pass.
        {"心被",
         false,
         {"被忽视", "被抛弃", "不被爱", "被轻视", "被讨厌", "被冒犯", "被指责", "被蒙骗", "被打压", "被针对",
          "被控制", "被监视"}},
        // Doubled words and a word with the unit in first and second place come once.
        {"喜", true, {"欣喜若狂", "喜欢", "喜爱", "欢喜", "喜悦", "欣喜"}},
        {"念", true, {"思念", "想念", "怀念", "念念不忘"}},
        {"喜", false, {}},
        {"", false, {}},
        // An emoji is two units: after "心" its halves match nothing and "心" is too far back; before
        // "心" it leaves "心" the last unit.
        {"心😀", false, {}},
        {"😀心",
         false,
         {"痛心", "心焦", "心急", "恶心", "担心", "心烦", "伤心", "扎心", "心酸", "心亏", "亏心", "灰心",
          "心寒"}},
    };
    EmotionVocabulary vocabulary;
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"' << (c.positive ? " positive" : " negative"));
        const EmotionWordList& list = vocabulary.wordsFor(c.positive);
        std::vector<std::string> suggestions = suggestionsFor(c.text, list, random);
        ASSERT_EQ(suggestions.size(), std::max<size_t>(kShownSuggestions, c.matches.size()));
        EXPECT_EQ(std::vector(suggestions.begin(), suggestions.begin() + c.matches.size()), c.matches);
        for (size_t i = c.matches.size(); i < suggestions.size(); ++i)
            EXPECT_TRUE(holds(list, suggestions[i])) << suggestions[i];
    }
}

// Words held before the pass, a doubled one at its later position included, are not added again.
TEST(EmotionSuggestionsTest, MatchingAddsNoWordTheSuggestionsAlreadyHold) {
    EmotionVocabulary vocabulary;
    const EmotionWordList& list = vocabulary.PosiEmotionsWord;
    ASSERT_EQ(list[110], "喜欢");
    ASSERT_EQ(list[89], "喜悦");
    std::vector<size_t> suggestions = {110, 89};
    pipei(u'喜', list, suggestions);
    EXPECT_EQ(wordsAt(list, suggestions),
              (std::vector<std::string>{"喜欢", "喜悦", "欣喜若狂", "喜爱", "欢喜", "欣喜"}));
}

TEST(EmotionSuggestionsTest, AWalkThatStartsFullLooksOnlyAtTheFirstWord) {
    EmotionVocabulary vocabulary;
    const EmotionWordList& list = vocabulary.PosiEmotionsWord;
    std::vector<size_t> suggestions(13, 159);
    pipei(u'激', list, suggestions);
    EXPECT_EQ(suggestions.size(), 13u);
    pipei(u'惊', list, suggestions);
    ASSERT_EQ(suggestions.size(), 14u);
    EXPECT_EQ(list[suggestions.back()], "惊讶");
}

// Random words come from every position, the last included, whatever has been drawn before.
TEST(EmotionSuggestionsTest, RandomWordsReachEveryWordOfTheMode) {
    EmotionVocabulary vocabulary;
    Random random(11);
    for (bool positive : {true, false}) {
        const EmotionWordList& list = vocabulary.wordsFor(positive);
        std::set<std::string> drawn;
        for (int round = 0; round < 2000; ++round) {
            std::vector<std::string> words = AllRandomWord(list, random);
            ASSERT_EQ(words.size(), kShownSuggestions);
            drawn.insert(words.begin(), words.end());
        }
        EXPECT_EQ(drawn, std::set<std::string>(list.words().begin(), list.words().end()));
    }
}
