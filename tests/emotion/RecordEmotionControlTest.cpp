/*
 * Exercises the emotion panel from typing to the stored journal entry. Tests fill the form through
 * the harness, tap getCatPrepare to choose a picture and open the dialog, then tap getCatConfirm
 * to write the entry under the AllCat keys, where the first cat has the suffix 0. Picture numbers
 * come from the vocabulary's groups unless a festival cat takes their place. Later tests follow
 * the unfinished form as a draft in the same store, through restarts, refused entries and a save
 * that fails for lack of space.
 */
#include "emotion/RecordEmotionControl.h"
#include "journal/JournalCheck.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ChildProcess.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace purrnal;

namespace {

// The harness stays null until open() runs, so each test calls open() first, which also lets a
// test choose its own date.
class EmotionPanel : public testing::Test {
protected:
    // The default date is an ordinary day, so the pictures follow the typed word. The festival
    // test passes its own date instead.
    void open(DateTime now = {2024, 7, 16, 10, 0}) {
        HarnessOptions options;
        options.now = now;
        h = std::make_unique<Harness>(options);
        h->store().setInt("Teach", 1);
        h->tap("@openEmotionPanel");
        h->frames(1);
    }
    // Finds the component anew on each call instead of keeping a pointer to it across scene
    // changes and restarts.
    RecordEmotionControl& control() { return *h->node("EmotionCanvas").get<RecordEmotionControl>(); }
    // The picture name is a prefix for the kind, "po-", "ne-" or "festival-", followed by the
    // number that is stored as AllCatSprite on confirming.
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
    // Positive groups run from 0 to 27 and 28 means no match, so being below 28 shows that the
    // word is in the positive list.
    for (const std::string& word : shownWords())
        EXPECT_EQ(control().vocabulary.isEmotion(word, true) < 28, true) << word;
}

TEST_F(EmotionPanel, TypedTextsFillTheButtonsWithMatchesFirst) {
    open();
    h->type("inpuEmotion", "安");
    std::vector<std::string> shown = shownWords();
    // "安" has six positive matches; the other six buttons hold random words, so they are left out
    // of the comparison.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 6),
              (std::vector<std::string>{"安全", "安宁", "安心", "安详", "安逸", "安慰"}));
    h->tap("@ChangePositiveOrNevigite");
    h->type("inpuEmotion", "心");
    // "心" yields thirteen negative suggestions but there are twelve buttons, so the last, "心寒", is
    // not shown.
    EXPECT_EQ(shownWords(), (std::vector<std::string>{"痛心", "心焦", "心急", "恶心", "担心", "心烦", "伤心",
                                                      "扎心", "心酸", "心亏", "亏心", "灰心"}));
    // Buttons count from 0, so button 6 is the seventh word above, and tapping it puts that word
    // in the input.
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
    // "开心" belongs to positive group 13, which becomes the picture number.
    EXPECT_EQ(dialogPicture(), "po-13");
    // No name was typed, so the cat's name is just the emotion followed by "喵".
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
    // Closing the dialog without confirming records nothing, so the count stays at the one cat
    // from before.
    h->tap("closeGetCatCanvas");
    EXPECT_EQ(h->store().getInt("AllCatNumber"), 1);
}

TEST_F(EmotionPanel, SwitchingModeAfterPreparingChangesTheTypeNotThePicture) {
    open();
    h->type("inpuEmotion", "累");
    h->tap("getCatPrepare");
    // "累" is not a positive word, so positive mode gives its no-match number, 28.
    EXPECT_EQ(dialogPicture(), "po-28");
    h->tap("closeGetCatCanvas");
    h->tap("@ChangePositiveOrNevigite");
    // Called directly because the dialog holding the confirm button has been closed.
    control().getCatConfirm();
    // The type follows the mode at confirming, while the picture keeps the number chosen at
    // preparing. Preparing again in negative mode would have given 34, the group of "累".
    EXPECT_EQ(h->store().getString("AllCatType0"), "NagetiveCat");
    EXPECT_EQ(h->store().getInt("AllCatSprite0"), 28);
}

TEST_F(EmotionPanel, TheFirstCatOfAFestivalDayIsTheFestivalCat) {
    open({2024, 9, 17, 10, 0});
    h->tap("@ChangePositiveOrNevigite");
    h->type("inpuEmotion", "累");
    h->tap("getCatPrepare");
    EXPECT_EQ(dialogPicture(), "festival-335");
    // The mark is already set by preparing, before the entry is confirmed.
    EXPECT_EQ(h->store().getInt("Festival"), 1);
    EXPECT_EQ(h->text("getCatCanvas/CatBackground/Title"), "中秋节的猫咪来啦");
    h->tap("getCatConfirm");
    EXPECT_EQ(h->store().getString("AllCatType0"), "FestivalNaviCat");
    EXPECT_EQ(h->store().getInt("AllCatSprite0"), 335);
    h->tap("@openEmotionPanel");
    h->type("inpuEmotion", "累");
    // Confirming put the form back in positive mode, so one tap is needed to reach negative mode
    // again, as "ne-34" shows.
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
    // "周末午后" loses its fourth character and so does "欣喜若狂"; "喵" is added after the cut.
    EXPECT_EQ(h->text("getCatCanvas/CatBackground/Name/Text"), "周末午欣喜若喵");
}

namespace {

// A snapshot of the whole form, so that one comparison covers every field. formOf fills it by
// position, so the order of the members matters.
struct Form {
    std::string word, name, story;
    int level;
    bool positive;
    friend bool operator==(const Form&, const Form&) = default;
};

Form formOf(Harness& h) {
    auto& c = *h.node("EmotionCanvas").get<RecordEmotionControl>();
    return {h.text("inpuEmotion"), h.text("inputName"), h.text("inputStory"), c.EmotionLevel, c.isPositive};
}

// Looks for any key with the draft prefix, so a single leftover key counts as a draft.
bool hasDraft(KeyValueStore& store) {
    return !store.keysStartingWith(RecordEmotionControl::DraftKeyPrefix).empty();
}

} // namespace

TEST_F(EmotionPanel, TheFormComesBackAfterARestartUntilTheEntryIsConfirmed) {
    open();
    h->tap("@ChangePositiveOrNevigite");
    h->type("inpuEmotion", "难过");
    h->type("inputName", "小雨");
    h->type("inputStory", "今天下了一整天的雨，\n心里也湿漉漉的。");
    h->slide("emotionLevelSlider", 4);
    const Form typed = formOf(*h);
    EXPECT_FALSE(hasDraft(h->store())) << "kept a few seconds after the last change, not at each keystroke";
    // Half a second beyond the delay, so that the check does not fall right on the moment of
    // saving.
    h->wait(RecordEmotionControl::DraftDelay + 0.5);
    EXPECT_TRUE(hasDraft(h->store()));

    h->restart();
    h->tap("@openEmotionPanel");
    h->frames(1);
    EXPECT_EQ(formOf(*h), typed);

    // A pause keeps the latest change at once, without waiting.
    h->type("inputStory", typed.story + "晚上雨停了。");
    // No time is waited between typing and the restart, so the text can only survive if pausing
    // saved it.
    h->runScript("pause\nresume\n");
    h->restart();
    h->tap("@openEmotionPanel");
    h->frames(1);
    EXPECT_EQ(h->text("inputStory"), typed.story + "晚上雨停了。");

    h->tap("getCatPrepare");
    h->tap("getCatConfirm");
    EXPECT_EQ(h->store().getString("AllCatThink0"), typed.story + "晚上雨停了。");
    EXPECT_FALSE(hasDraft(h->store()));
    h->restart();
    h->tap("@openEmotionPanel");
    h->frames(1);
    // The draft went with the confirmed entry, so the reopened form has its defaults: no text,
    // level 1, positive.
    EXPECT_EQ(formOf(*h), (Form{"", "", "", 1, true}));
}

TEST_F(EmotionPanel, ClearingTheFormRemovesTheDraft) {
    open();
    h->type("inputStory", "写了一半");
    h->wait(RecordEmotionControl::DraftDelay + 0.5);
    ASSERT_TRUE(hasDraft(h->store()));
    // Resetting keeps the emotion word, but none was typed here, so nothing remains that would
    // need a draft.
    h->tap("@FreshOldEmotion");
    EXPECT_FALSE(hasDraft(h->store()));
}

TEST_F(EmotionPanel, AnEntryTheJournalRefusesKeepsTheFormAndSaysHowToMendIt) {
    open();
    // The cat count is no longer a number, which makes the journal refuse the new entry.
    h->store().setString("AllCatNumber", "three");
    h->type("inpuEmotion", "开心");
    h->type("inputStory", "一个不想丢掉的故事");
    h->tap("getCatPrepare");
    h->tap("getCatConfirm");
    EXPECT_TRUE(h->node("getCatCanvas").activeSelf()) << "the dialog stays for another try";
    EXPECT_TRUE(h->node("saveError").activeSelf());
    EXPECT_NE(h->text("saveError/Text").find("--repair-store"), std::string::npos)
        << h->text("saveError/Text");
    EXPECT_EQ(h->text("inputStory"), "一个不想丢掉的故事");
    // The refusal comes before any part of the entry is written.
    EXPECT_FALSE(h->store().hasKey("AllCatName0"));

    ASSERT_EQ(repairJournal(h->store(), h->runtime().localeTexts()).refusal, "");
    // Nothing is typed or prepared again: the dialog and form left open by the refusal are enough
    // for the second try.
    h->tap("getCatConfirm");
    EXPECT_FALSE(h->node("getCatCanvas").activeSelf());
    EXPECT_EQ(h->store().getInt("AllCatNumber"), 1);
    EXPECT_EQ(h->store().getString("AllCatThink0"), "一个不想丢掉的故事");
    EXPECT_TRUE(checkJournal(h->store()).empty());
}

// A full disk is a file size limit here. The diary runs in a child process, which reports what it saw.
TEST(EmotionPanelOnAFullDisk, AFailedSaveKeepsTheDiaryOpenAndTheEntryIsSavedOnceThereIsRoom) {
    std::string folderTemplate = (std::filesystem::temp_directory_path() / "purrnal-full-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so folderTemplate holds the real folder name
    // from here on.
    ASSERT_NE(::mkdtemp(folderTemplate.data()), nullptr);
    const std::string path = folderTemplate + "/purrnal.db";
    // The size limit and the ignored signal apply to a whole process, so they stay in the child.
    // Failed expectations there would not reach this test's result, so the child gathers sentences
    // and an empty string means success.
    const std::string problems = runInChild([&] {
        std::string problems;
        {
            // By default this signal ends the process when a write exceeds the limit. Ignored, it
            // lets the write fail with an error that the store can report.
            std::signal(SIGXFSZ, SIG_IGN);
            HarnessOptions options;
            options.storePath = path;
            Harness h(options);
            h.store().setInt("Teach", 1);
            h.tap("@openEmotionPanel");
            h.frames(1);
            h.type("inpuEmotion", "开心");
            h.type("inputStory", std::string(20000, 'x'));
            h.tap("getCatPrepare");
            struct stat wal {};
            ::stat((path + "-wal").c_str(), &wal);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered. The hard limit stays as it was, so the process may
            // raise the soft one again afterwards.
            const rlim_t unlimited = limit.rlim_cur;
            // The limit is the present size of the write-ahead log, so the save fails as soon as
            // it has to make that file longer.
            limit.rlim_cur = static_cast<rlim_t>(wal.st_size);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            h.tap("getCatConfirm");
            // rfind with position 0 looks only at the start, so this asks whether the message
            // begins with the sentence.
            if (h.text("saveError/Text").rfind("保存失败", 0) != 0)
                problems += "no failure sentence: " + h.text("saveError/Text") + "; ";
            if (!h.node("getCatCanvas").activeSelf() || h.text("inputStory").size() != 20000)
                problems += "the form was not kept; ";
            // The values in memory must go back with the failed save, or the next try would count
            // the cat twice.
            if (h.store().hasKey("AllCatName0") || h.store().getInt("AllCatNumber") != 0)
                problems += "memory holds part of the failed entry; ";
            limit.rlim_cur = unlimited;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            h.tap("getCatConfirm");
            if (h.store().getInt("AllCatNumber") != 1 || h.store().getString("AllCatThink0").size() != 20000)
                problems += "the entry was not saved once there was room; ";
            if (h.node("saveError").activeSelf() || h.node("getCatCanvas").activeSelf())
                problems += "the dialog did not close after the save; ";
        }
        // The harness went out of scope with the block above, so this opens the file anew and sees
        // what reached the disk, not what was in memory.
        std::string error;
        auto reopened = KeyValueStore::open(path, error);
        if (!reopened || reopened->getInt("AllCatNumber") != 1 || !checkJournal(*reopened).empty())
            problems += "the file does not hold exactly one sound entry; ";
        return problems;
    });
    EXPECT_EQ(problems, "");
    // Reached even when the expectation above fails, since EXPECT does not leave the test.
    std::filesystem::remove_all(folderTemplate);
}
