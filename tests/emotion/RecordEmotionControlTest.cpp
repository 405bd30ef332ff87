#include "emotion/RecordEmotionControl.h"
#include "journal/JournalCheck.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

class EmotionPanel : public testing::Test {
protected:
    void open(DateTime now = {2024, 7, 16, 10, 0}) {
        HarnessOptions options;
        options.now = now;
        h = std::make_unique<Harness>(options);
        h->store().setInt("Teach", 1);
        h->tap("@openEmotionPanel");
        h->frames(1);
    }
    RecordEmotionControl& control() { return *h->node("EmotionCanvas").get<RecordEmotionControl>(); }
    std::string dialogPicture() {
        return h->node("getCatCanvas/CatBackground/CatIcon").get<Image>()->picture;
    }
    std::vector<std::string> shownWords() {
        std::vector<std::string> words;
        for (int i = 0; i < 12; ++i)
            words.push_back(h->text("WordButton" + std::to_string(i) + "/Text"));
        return words;
    }

    std::unique_ptr<Harness> h;
};

} // namespace

TEST_F(EmotionPanel, OpensInPositiveModeWithTwelveRandomPositiveWords) {
    open();
    EXPECT_TRUE(control().isPositive);
    EXPECT_EQ(h->node("Circle").get<Image>()->picture, control().circleSprites[0]);
    EXPECT_NEAR(h->node("Circle").localPosition().x, -106, 1e-3);
    for (const std::string& word : shownWords())
        EXPECT_EQ(control().vocabulary.isEmotion(word, true) < 28, true) << word;
}

TEST_F(EmotionPanel, TypedTextsFillTheButtonsWithMatchesFirst) {
    open();
    h->type("inpuEmotion", "安");
    std::vector<std::string> shown = shownWords();
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 6),
              (std::vector<std::string>{"安全", "安宁", "安心", "安详", "安逸", "安慰"}));
    h->tap("@ChangePositiveOrNevigite");
    h->type("inpuEmotion", "心");
    EXPECT_EQ(shownWords(), (std::vector<std::string>{"痛心", "心焦", "心急", "恶心", "担心", "心烦", "伤心",
                                                      "扎心", "心酸", "心亏", "亏心", "灰心"}));
    h->tap("WordButton6");
    EXPECT_EQ(h->text("inpuEmotion"), "伤心");
}

TEST_F(EmotionPanel, PreparingAndConfirmingRecordsTheCat) {
    open();
    h->type("inpuEmotion", "开心");
    h->slide("emotionLevelSlider", 3);
    EXPECT_EQ(h->text("emotionLevelText"), "3 · 挺明显");
    h->type("inputStory", "和朋友去看海");
    h->tap("getCatPrepare");
    EXPECT_TRUE(h->node("getCatCanvas").activeSelf());
    EXPECT_EQ(dialogPicture(), "po-13");
    EXPECT_EQ(h->text("getCatCanvas/CatBackground/Name/Text"), "开心喵");
    EXPECT_TRUE(h->node("getCatCanvas/CatBackground/new").activeSelf());
    h->tap("getCatConfirm");
    EXPECT_FALSE(h->node("getCatCanvas").activeSelf());
    EXPECT_FALSE(h->node("EmotionCanvas").activeSelf()) << "back home, where the new cat drops in";
    EXPECT_EQ(h->text("inpuEmotion"), "") << "a clean form for the next entry";
    EXPECT_EQ(h->text("inputStory"), "");
    EXPECT_EQ(h->text("emotionLevelText"), "1 · 轻轻的");
    EXPECT_EQ(h->store().getString("AllCatType0"), "PositiveCat");
    EXPECT_EQ(h->store().getInt("AllCatSprite0"), 13);
    EXPECT_EQ(h->store().getInt("AllCatNickLevel0"), 3);
    EXPECT_EQ(h->store().getString("AllCatThink0"), "和朋友去看海");
    EXPECT_EQ(h->store().getString("AllCatNickName0"), "开心");
    EXPECT_TRUE(checkJournal(h->store()).empty());

    h->tap("@openEmotionPanel");
    h->type("inpuEmotion", "开心");
    h->tap("getCatPrepare");
    EXPECT_FALSE(h->node("getCatCanvas/CatBackground/new").activeSelf())
        << "the badge shows only once a picture";
    h->tap("closeGetCatCanvas");
    EXPECT_EQ(h->store().getInt("AllCatNumber"), 1);
}

TEST_F(EmotionPanel, SwitchingModeAfterPreparingChangesTheTypeNotThePicture) {
    open();
    h->type("inpuEmotion", "累");
    h->tap("getCatPrepare");
    EXPECT_EQ(dialogPicture(), "po-28");
    h->tap("closeGetCatCanvas");
    h->tap("@ChangePositiveOrNevigite");
    control().getCatConfirm();
    EXPECT_EQ(h->store().getString("AllCatType0"), "NagetiveCat");
    EXPECT_EQ(h->store().getInt("AllCatSprite0"), 28);
}

TEST_F(EmotionPanel, TheFirstCatOfAFestivalDayIsTheFestivalCat) {
    open({2024, 9, 17, 10, 0});
    h->tap("@ChangePositiveOrNevigite");
    h->type("inpuEmotion", "累");
    h->tap("getCatPrepare");
    EXPECT_EQ(dialogPicture(), "festival-335");
    EXPECT_EQ(h->store().getInt("Festival"), 1);
    EXPECT_EQ(h->text("getCatCanvas/CatBackground/Title"), "中秋节的猫咪来啦");
    h->tap("getCatConfirm");
    EXPECT_EQ(h->store().getString("AllCatType0"), "FestivalNaviCat");
    EXPECT_EQ(h->store().getInt("AllCatSprite0"), 335);
    h->tap("@openEmotionPanel");
    h->type("inpuEmotion", "累");
    h->tap("@ChangePositiveOrNevigite");
    h->tap("getCatPrepare");
    EXPECT_EQ(dialogPicture(), "ne-34") << "the festival cat of the day is used up";
}

TEST_F(EmotionPanel, ResetKeepsTheEmotionAndReturnsToPositiveLevelOne) {
    open();
    h->tap("@ChangePositiveOrNevigite");
    h->type("inpuEmotion", "累");
    h->type("inputName", "周末午后");
    h->slide("emotionLevelSlider", 4);
    h->tap("FreshOldEmotion");
    EXPECT_TRUE(control().isPositive);
    EXPECT_EQ(control().EmotionLevel, 1);
    EXPECT_EQ(h->text("inputName"), "");
    EXPECT_EQ(h->text("inpuEmotion"), "累");
}

TEST_F(EmotionPanel, NamesCutEachPartToThreeUnits) {
    open();
    h->type("inputName", "周末午后");
    h->type("inpuEmotion", "欣喜若狂");
    h->tap("getCatPrepare");
    EXPECT_EQ(h->text("getCatCanvas/CatBackground/Name/Text"), "周末午欣喜若喵");
}
