/*
 * Pins the contents and order of the positive and negative word lists, and the group number
 * isEmotion gives for a text. Positions count from 0 within a list, and groups count from 0 within
 * a mode. The tests lean on one another: the sizes fix where each list ends, the group table fixes
 * every boundary in between, and the classification cases cover doubled words and texts that match
 * nothing. Inserting, removing or moving a word therefore means updating these numbers together.
 */
#include "emotion/EmotionVocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace purrnal;

TEST(EmotionVocabularyTest, ListsHoldEveryEntryWithDoubledWordsAtBothPositions) {
    EmotionVocabulary vocabulary;
    // The sizes count doubled words twice; they are entries, not distinct words.
    EXPECT_EQ(vocabulary.PosiEmotionsWord.size(), 160u);
    EXPECT_EQ(vocabulary.NeviEmotionsWord.size(), 213u);
    struct Doubled {
        bool positive;
        const char* word;
        size_t first;
        size_t second;
    };
    // Each pair of positions falls in two different groups. "喜欢" at 34 lies in positive group 3
    // (28 to 36) and at 110 in group 16 (107 to 111).
    for (const Doubled& d :
         {Doubled{true, "喜欢", 34, 110}, Doubled{true, "喜爱", 35, 111}, Doubled{true, "尊敬", 50, 129},
          Doubled{false, "担忧", 5, 102}, Doubled{false, "不确定", 187, 204}}) {
        const EmotionWordList& list = vocabulary.wordsFor(d.positive);
        EXPECT_EQ(list[d.first], d.word);
        EXPECT_EQ(list[d.second], d.word);
        // A count of exactly 2 rules out a third copy at a position not looked at.
        EXPECT_EQ(std::count(list.words().begin(), list.words().end(), d.word), 2) << d.word;
    }
}

TEST(EmotionVocabularyTest, RebuildingReplacesTheListsWithIdenticalOnes) {
    EmotionVocabulary vocabulary;
    // Plain auto takes its own copy rather than a reference into the list, so the comparison below
    // is with the words from before the rebuild. A rebuild that appended instead of replacing
    // would fail it.
    auto positive = vocabulary.PosiEmotionsWord.words();
    auto negative = vocabulary.NeviEmotionsWord.words();
    vocabulary.initEmotionWord();
    EXPECT_EQ(vocabulary.PosiEmotionsWord.words(), positive);
    EXPECT_EQ(vocabulary.NeviEmotionsWord.words(), negative);
}

// Every group of both lists by its first and last position and word: a shifted or missing word anywhere
// moves some boundary.
TEST(EmotionVocabularyTest, EveryGroupRunsFromItsFirstToItsLastWord) {
    // Both positions are inclusive, so a group of one word has the same first and last position,
    // as "归属感" has at 47.
    struct Group {
        bool positive;
        int group;
        size_t firstPosition;
        const char* firstWord;
        size_t lastPosition;
        const char* lastWord;
    };
    // Within a mode the rows leave no gap: each group starts one past the end of the previous one.
    // The positive rows cover 0 to 159 and the negative rows 0 to 212, which matches list sizes of
    // 160 and 213.
    const Group groups[] = {
        {true, 0, 0, "惊讶", 9, "吃惊"},
        {true, 1, 10, "激动", 18, "欢欣"},
        {true, 2, 19, "满意", 27, "赞叹"},
        {true, 3, 28, "陷入爱河", 36, "心醉"},
        {true, 4, 37, "感激", 39, "感谢"},
        {true, 5, 40, "恍然大悟", 46, "解脱"},
        {true, 6, 47, "归属感", 47, "归属感"},
        {true, 7, 48, "崇高", 52, "敬意"},
        {true, 8, 53, "信心十足", 55, "备受鼓舞"},
        {true, 9, 56, "平和", 68, "镇定"},
        {true, 10, 69, "放松", 75, "放心"},
        {true, 11, 76, "好奇", 79, "研究"},
        {true, 12, 80, "疑惑", 84, "怀疑"},
        {true, 13, 85, "愉快", 91, "欣喜"},
        {true, 14, 92, "温馨", 97, "温暖"},
        {true, 15, 98, "骄傲", 106, "光彩"},
        {true, 16, 107, "享受", 111, "喜爱"},
        {true, 17, 112, "心疼", 115, "怜悯"},
        {true, 18, 116, "希望", 119, "想要"},
        {true, 19, 120, "关心", 120, "关心"},
        {true, 20, 121, "羡慕", 129, "尊敬"},
        {true, 21, 130, "思念", 133, "念念不忘"},
        {true, 22, 134, "合适", 143, "安逸"},
        {true, 23, 144, "使命感", 146, "责任感"},
        {true, 24, 147, "优越感", 153, "自负"},
        {true, 25, 154, "安慰", 155, "欣慰"},
        {true, 26, 156, "幸运", 158, "受宠若惊"},
        {true, 27, 159, "五味杂陈", 159, "五味杂陈"},
        {false, 0, 0, "恐惧", 10, "可怕"},
        {false, 1, 11, "被忽视", 16, "被讨厌"},
        {false, 2, 17, "愤怒", 20, "窝火"},
        {false, 3, 21, "憋闷", 22, "窝囊"},
        {false, 4, 23, "自责", 29, "忏悔"},
        {false, 5, 30, "憎恨", 35, "敌意"},
        {false, 6, 36, "自卑", 38, "卑贱"},
        {false, 7, 39, "嫉妒", 43, "酸"},
        {false, 8, 44, "着急", 52, "心急"},
        {false, 9, 53, "轻蔑", 58, "藐视"},
        {false, 10, 59, "荒谬", 61, "古怪"},
        {false, 11, 62, "抗拒", 72, "可恶"},
        {false, 12, 73, "厌恶", 77, "厌弃"},
        {false, 13, 78, "不公平", 83, "愤慨"},
        {false, 14, 84, "被冒犯", 87, "被蒙骗"},
        {false, 15, 88, "无聊", 90, "厌烦"},
        {false, 16, 91, "震惊", 97, "惊恐"},
        {false, 17, 98, "不安", 103, "忧虑"},
        {false, 18, 104, "低落", 117, "忧伤"},
        {false, 19, 118, "孤独", 120, "寂寞"},
        {false, 20, 121, "被打压", 124, "被监视"},
        {false, 21, 125, "不满", 130, "不够"},
        {false, 22, 131, "幸灾乐祸", 131, "幸灾乐祸"},
        {false, 23, 132, "压抑", 135, "心烦"},
        {false, 24, 136, "不爽", 140, "烦人"},
        {false, 25, 141, "悲伤", 152, "难受"},
        {false, 26, 153, "可惜", 156, "浪费"},
        {false, 27, 157, "无奈", 163, "无足轻重"},
        {false, 28, 164, "羞耻", 176, "过意不去"},
        {false, 29, 177, "尴尬", 178, "无语"},
        {false, 30, 179, "困惑", 191, "为难"},
        {false, 31, 192, "失望", 200, "扫兴"},
        {false, 32, 201, "心虚", 204, "不确定"},
        {false, 33, 205, "压力", 205, "压力"},
        {false, 34, 206, "疲惫", 212, "疲倦"},
    };
    EmotionVocabulary vocabulary;
    for (const Group& g : groups) {
        SCOPED_TRACE(testing::Message() << (g.positive ? "positive" : "negative") << " group " << g.group);
        const EmotionWordList& list = vocabulary.wordsFor(g.positive);
        // Stops the test before an index past the end of a list that came out too short.
        ASSERT_LT(g.lastPosition, list.size());
        EXPECT_EQ(list[g.firstPosition], g.firstWord);
        EXPECT_EQ(list[g.lastPosition], g.lastWord);
        // Some boundary words are doubled, such as "不确定" at 204. They still give their own row's
        // group, because the boundary is their later position: 204 lies in group 32, while the
        // earlier copy at 187 lies in group 30.
        EXPECT_EQ(vocabulary.isEmotion(g.firstWord, g.positive), g.group);
        EXPECT_EQ(vocabulary.isEmotion(g.lastWord, g.positive), g.group);
    }
}

// Matching is by the whole string: a space before or after, a single character of a word, or the
// word written twice all count as no match.
TEST(EmotionVocabularyTest, ClassifiesTheTextExactlyAsEnteredInTheCurrentModeOnly) {
    struct Case {
        const char* text;
        bool positive;
        int group;
    };
    // The index for no match is one past the mode's last group: 28 after positive groups 0 to 27,
    // and 35 after negative groups 0 to 34.
    const Case cases[] = {
        {"累", false, 34},
        {"疲倦", false, 34},
        {"归属感", true, 6},
        {"关心", true, 19},
        {"五味杂陈", true, 27},
        {"开心", true, 13},
        // A doubled word belongs to its later group.
        {"喜欢", true, 16},
        {"喜爱", true, 16},
        {"尊敬", true, 20},
        {"担忧", false, 17},
        {"不确定", false, 32},
        // A word of the other mode, an empty text and near misses give the mode's other index.
        {"浮躁", true, 28},
        {"开心", false, 35},
        {"", true, 28},
        {"", false, 35},
        {"开心 ", true, 28},
        {" 开心", true, 28},
        {"开", true, 28},
        {"开心开心", true, 28},
    };
    EmotionVocabulary vocabulary;
    for (const Case& c : cases)
        EXPECT_EQ(vocabulary.isEmotion(c.text, c.positive), c.group)
            << '"' << c.text << '"' << (c.positive ? " positive" : " negative");
}
