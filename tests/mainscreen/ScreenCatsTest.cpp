/*
 * Follows cats from being saved to standing as jelly bodies in the room, and checks how they are
 * restored, age, get filtered, are tapped, comforted, speak and pile up. A saved cat has three
 * parts that must stay together: a body under catCanvas, a button under ButtonCanvas and a speech
 * bubble under DialogCanvas. The tests save through MainControl, often restart to rebuild the
 * scene from the store, then wait in simulated time until the bodies have settled. Many end with
 * checkJournal, so that the screen and the stored records are held to the same truth.
 */
#include "journal/JournalCheck.h"
#include "mainscreen/CatButtonControl.h"
#include "mainscreen/CatFollowMouse.h"
#include "mainscreen/DialogContro.h"
#include "mainscreen/MainControl.h"
#include "mainscreen/ScreenMetrics.h"
#include "platform/physics/JellyBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace purrnal;

namespace {

// Shared ground for the cat tests. A test has to call start(), or build h itself, before it uses
// any other helper, since h is null until then.
class ScreenCats : public testing::Test {
protected:
    // May be called again within one test: the new Harness replaces the old one and begins with an
    // empty room, which the loop over damaged stores relies on.
    void start(DateTime now = {2024, 7, 16, 10, 0}) {
        HarnessOptions options;
        options.now = now;
        h = std::make_unique<Harness>(options);
        h->store().setInt("Teach", 1);
    }
    MainControl& main() { return *h->node("Canvas").get<MainControl>(); }
    // Saves through the same call the app uses, with the emotion word fixed to 开心 whatever the
    // type and with an empty story. The speech test depends on that word.
    void save(const char* type, int level, int sprite = 3, const char* name = "开心喵") {
        main().SaveNewCat(name, "开心", level, type, sprite, "");
    }
    // Returns the children of catCanvas in order, switched-off cats included. While a cat's panel
    // is open the preview body is a child too and adds one to the count. A restart rebuilds the
    // children, so the pointers have to be fetched again after it.
    std::vector<Node*> bodies() {
        std::vector<Node*> out;
        Node& cats = h->node("catCanvas");
        for (size_t i = 0; i < cats.childCount(); ++i)
            out.push_back(&cats.childAt(i));
        return out;
    }
    // In canvas units, the form catRoomTop takes to work out the ceiling in world units.
    float canvasHeight() { return h->node("Canvas").get<CanvasScaler>()->unitsHigh; }
    // The index is the child position under ButtonCanvas, not the slot number in the store. The
    // two part ways once the slots are compacted while the app is open.
    CatButtonControl& button(size_t i) { return *h->node("ButtonCanvas").childAt(i).get<CatButtonControl>(); }

    std::unique_ptr<Harness> h;
};

} // namespace

TEST_F(ScreenCats, RestoredCatsTakeThePositionsInOrderAndTheLastOnesShareTheTop) {
    start();
    for (int i = 0; i < 40; ++i)
        save("PositiveCat", 3);
    h->restart();
    std::vector<Node*> cats = bodies();
    // Stops the test on a wrong count, as the indexes up to 39 are read below.
    ASSERT_EQ(cats.size(), 40u);
    // Places fill from the floor upwards, four to a row: cats 0 and 3 are the ends of the first
    // row at x = -9 and 9, and cat 4 opens the next row 6.5 higher.
    EXPECT_EQ(cats[0]->worldPosition(), (Vec3{-9, -21, 0}));
    EXPECT_EQ(cats[3]->worldPosition(), (Vec3{9, -21, 0}));
    EXPECT_EQ(cats[4]->worldPosition(), (Vec3{-9, -14.5f, 0}));
    // The top rows of the table lie behind the home page's controls: those cats start under the ceiling.
    const float ceiling = catRoomTop(canvasHeight());
    // Cat 31 is the last of its row (31 = 7 * 4 + 3), hence x = 9. The ones after it start at
    // exactly the same point, and it is left to the physics to part them.
    for (size_t i = 31; i < 40; ++i) {
        EXPECT_EQ(cats[i]->worldPosition(), cats[31]->worldPosition()) << i;
        EXPECT_EQ(cats[i]->worldPosition().x, 9) << i;
    }
    EXPECT_LT(cats[31]->worldPosition().y, ceiling);
    EXPECT_GT(cats[31]->worldPosition().y, 4.1f);
    EXPECT_EQ(main().DialogObject.size(), 40u);
}

TEST_F(ScreenCats, NewCatsDropInAtTheTopWithTheirLevelsScale) {
    start({2024, 7, 16, 10, 0});
    save("NagetiveCat", 2);
    save("FestivalPosiCat", 4, 334);
    std::vector<Node*> cats = bodies();
    ASSERT_EQ(cats.size(), 2u);
    // New cats enter by turns on the right and on the left.
    EXPECT_EQ(cats[0]->worldPosition().x, 9);
    EXPECT_EQ(cats[1]->worldPosition().x, -9);
    for (Node* cat : cats)
        EXPECT_LT(cat->worldPosition().y + 1, catRoomTop(canvasHeight())) << "just under the ceiling";
    // Levels count from 1 and the size table from 0, so level 2 uses catSize[1] and level 4 uses
    // catSize[3].
    EXPECT_FLOAT_EQ(cats[0]->get<JellyBody>()->scale(), main().catSize[1]);
    EXPECT_FLOAT_EQ(cats[1]->get<JellyBody>()->scale(), main().catSize[3]);
    EXPECT_EQ(cats[0]->get<JellyBody>()->picture(), "ne-3");
    EXPECT_EQ(cats[1]->get<JellyBody>()->picture(), "festival-334");
    // The clock stands on a day without a festival, so the flag comes from the festival cat that
    // was just saved.
    EXPECT_TRUE(main().isShowingFestival);
}

TEST_F(ScreenCats, ShapesFollowThePictureSizeAndTheBounceSetting) {
    start();
    save("PositiveCat", 1);        // a round emotion cat
    save("FestivalPosiCat", 1, 0); // a tall festival cat
    save("HappyCat", 1, 5);        // an activity cat
    std::vector<Node*> cats = bodies();
    EXPECT_TRUE(cats[0]->get<JellyBody>()->bouncy());
    // The new setting is put straight into the store and taken up by the restart, for the three
    // picture shapes alike.
    h->store().setInt("CatTanTan", 0);
    h->restart();
    for (Node* cat : bodies())
        EXPECT_FALSE(cat->get<JellyBody>()->bouncy());
}

TEST_F(ScreenCats, ACatLeavesAfterItsDaysAndTheSlotsCompactOnTheDaysFirstStart) {
    start({2024, 3, 5, 23, 10});
    save("PositiveCat", 1, 1, "甲喵");
    save("PositiveCat", 3, 2, "乙喵");
    // This is the first start of 6 March, so the compaction for that day runs now, while both cats
    // are still staying.
    h->setNow({2024, 3, 6, 22, 59});
    h->restart();
    EXPECT_EQ(bodies().size(), 2u);
    EXPECT_EQ(h->store().getInt("NowCatNumber"), 2);
    // The level-1 cat was saved at 23:10 and is gone at 23:00 the next day, 23 hours and 50
    // minutes later: the stay ends on the hour of saving, and the minutes do not count.
    h->setNow({2024, 3, 6, 23, 0});
    h->restart();
    EXPECT_EQ(bodies().size(), 1u);
    EXPECT_EQ(h->store().getInt("NowCatNumber"), 2) << "the same day: no compaction";
    h->setNow({2024, 3, 7, 9, 0});
    h->restart();
    // With the first slot dropped, 乙喵 moves from slot 1 to slot 0. Its CatIndex stays 1, because
    // the slot moves but the permanent record it points to does not.
    EXPECT_EQ(h->store().getInt("NowCatNumber"), 1);
    EXPECT_EQ(h->store().getString("CatName0"), "乙喵");
    EXPECT_EQ(h->store().getInt("CatIndex0"), 1);
    EXPECT_TRUE(checkJournal(h->store()).empty());
}

TEST_F(ScreenCats, TheFilterDimsOneKindAndDimmedCatsIgnoreTaps) {
    start();
    save("PositiveCat", 3);
    save("NagetiveCat", 3);
    h->wait(3);
    // Setting the field alone changes nothing on screen; getEmotionShowChange applies it to the
    // cats and to the label.
    main().EmotionShow = -1;
    main().getEmotionShowChange();
    EXPECT_EQ(h->text("BILI"), "消极喵");
    EXPECT_EQ(bodies()[0]->get<MeshRenderer>()->color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(bodies()[1]->get<MeshRenderer>()->color, (Color{1, 1, 1, 1}));
    main().EmotionShow = 1;
    main().getEmotionShowChange();
    // tryTap gives the reason when a tap is refused and an empty string when it is taken. Button 1
    // belongs to the negative cat, the second one saved.
    EXPECT_EQ(h->tryTap("ButtonCanvas/#1"), "\"ButtonCanvas/#1\" takes no taps (nothing there reacts)")
        << "the negative cat is dimmed";
    main().EmotionShow = 0;
    main().getEmotionShowChange();
    h->wait(0.3);
    EXPECT_EQ(h->tryTap("ButtonCanvas/#1"), "");
    EXPECT_TRUE(h->node("CatCanvas").activeSelf());
}

TEST_F(ScreenCats, TappingACatOpensItsPanel) {
    start();
    save("NagetiveCat", 3, 4, "难过喵");
    h->wait(3);
    h->tap("ButtonCanvas/#0");
    EXPECT_EQ(h->text("CatCanvas/CatBackground/Name/Text"), "难过喵");
    EXPECT_EQ(h->text("CatCanvas/CatBackground/Statue/Text"), "消极,情绪强度3");
    EXPECT_TRUE(h->node("AnweiButton0").activeSelf());
    EXPECT_EQ(h->node("AnweiButton0").get<Slider>()->value(), 3);
    ASSERT_TRUE(main().Showcat);
    // The preview copy stands far to the side of the room, whose cats are placed between x = -9
    // and 9, so it cannot get in their way.
    EXPECT_EQ(main().Showcat->worldPosition(), (Vec3{102.3f, -45.6f, 0}));
    h->tap("@rightCat");
    EXPECT_EQ(h->text("CatCanvas/CatBackground/Name/Text"), "难过喵") << "one cat: the arrows reopen it";
}

TEST_F(ScreenCats, ComfortAndStrokeWriteTheLogAndRelieveTheCatOnce) {
    start();
    save("NagetiveCat", 3, 4);
    h->wait(3);
    h->tap("ButtonCanvas/#0");
    h->type("anweiInput", "别难过");
    Node* before = button(0).myCat.get();
    // Position and speed are copied before the comfort is posted, as the body is replaced by it
    // and can't be asked afterwards.
    const Vec2 place = before->get<JellyBody>()->centerPosition();
    const Vec2 speed = before->get<JellyBody>()->centerVelocity();
    main().AnweiPost();
    h->frames(2);
    // The body is looked up again through the button, which now points to the new one. Two frames
    // have passed, so small differences in place and speed are allowed.
    const JellyBody& relieved = *button(0).myCat->get<JellyBody>();
    EXPECT_LT((relieved.centerPosition() - place).length(), 0.2f) << "no jump";
    EXPECT_LT((relieved.centerVelocity() - speed).length(), 1.f);
    EXPECT_EQ(h->store().getInt("CatAnwei0"), 1);
    // The log entry is a heading, a line break and then the words typed into anweiInput.
    EXPECT_NE(h->store().getString("AllCatAnwei0").find("被安慰一次：\n别难过"), std::string::npos);
    Node* body = button(0).myCat.get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->get<JellyBody>()->picture(), "negood-4");
    EXPECT_EQ(main().ChangingCat.get(), body) << "the body was relieved in place";
    EXPECT_EQ(bodies().size(), 2u) << "the new body and the preview";
    // The same button starts and ends the stroking: the first tap brings up the hand and hides the
    // close button, and after the second the stroke is found in the log.
    h->tap("@StartTouch");
    EXPECT_TRUE(h->node("CatView").activeInHierarchy()) << "the cat stays in view while stroked";
    EXPECT_TRUE(main().Showcat->activeInHierarchy());
    EXPECT_TRUE(h->node("Hand").activeInHierarchy());
    EXPECT_FALSE(h->node("closeCatPanel").activeInHierarchy());
    h->tap("@StartTouch");
    EXPECT_NE(h->store().getString("AllCatAnwei0").find("被摸摸一次"), std::string::npos);
    EXPECT_TRUE(checkJournal(h->store()).empty());
    h->restart();
    EXPECT_EQ(bodies()[0]->get<JellyBody>()->picture(), "negood-4") << "relieved also after a restart";
}

TEST_F(ScreenCats, LevelZeroHidesTheCatAndTheNextStartLeavesItOut) {
    start();
    save("NagetiveCat", 3, 4);
    h->wait(3);
    h->tap("ButtonCanvas/#0");
    h->slide("AnweiButton0", 0);
    h->tap("@closeCatPanel");
    // The cat is switched off but stays a child of catCanvas until the restart, so bodies() can
    // still return it here.
    EXPECT_FALSE(bodies()[0]->activeSelf());
    EXPECT_FALSE(h->node("ButtonCanvas").childAt(0).activeSelf());
    // The level in the permanent record is what the next start goes by when it leaves the cat out.
    EXPECT_EQ(h->store().getInt("AllCatChangeLevel0"), 0);
    h->restart();
    EXPECT_TRUE(bodies().empty());
}

TEST_F(ScreenCats, CatsSpeakTheirKindsLinesWithThePlaceholdersFilled) {
    start();
    save("NagetiveCat", 3);
    save("PositiveCat", 3);
    const std::vector<std::string>& lines = main().catSay;
    // Lines from index 35 on are for negative cats alone. The table must hold at least 35 lines,
    // or the iterator would run past its end.
    const std::set<std::string> negativeOnly(lines.begin() + 35, lines.end());
    std::set<std::string> saidByNegative, saidByPositive;
    // The lines are drawn at random, so many rounds are needed before the checks for a line that
    // must turn up can be relied on. With fewer rounds they could fail by chance.
    for (int round = 0; round < 3000; ++round) {
        main().catsSay();
        for (size_t i = 0; i < 2; ++i) {
            std::string said = h->node("DialogCanvas").childAt(i).child("Text")->get<Text>()->text();
            (i == 0 ? saidByNegative : saidByPositive).insert(said);
        }
    }
    for (size_t i = 22; i <= 34; ++i)
        EXPECT_FALSE(saidByNegative.count(lines[i])) << lines[i];
    EXPECT_FALSE(saidByPositive.count("哼唧")) << "line 34 is chosen by neither rule";
    for (const std::string& line : negativeOnly)
        EXPECT_FALSE(saidByPositive.count(line)) << line;
    EXPECT_TRUE(saidByPositive.count("主人")) << "no stored name: the user is 主人";
    EXPECT_TRUE(saidByPositive.count("开心")) << "情绪 is the cat's emotion word";
    // The raw placeholder must not be spoken; it has to be replaced before the line reaches the
    // bubble.
    EXPECT_FALSE(saidByPositive.count("玩家名字"));
}

TEST_F(ScreenCats, ADamagedSlotIsSkippedAndABadPictureShowsThePlaceholder) {
    start();
    save("PositiveCat", 3);
    save("PositiveCat", 3, 999);
    // Spoils only the first cat's time. The second cat, whose picture number 999 has no picture,
    // then becomes the only body, which is why index 0 below means that one.
    h->store().setString("CatTime0", "not a time");
    h->restart();
    ASSERT_EQ(bodies().size(), 1u) << "the unreadable slot is skipped, the start goes on";
    EXPECT_EQ(bodies()[0]->get<JellyBody>()->picture(), "ui-missing");
}

TEST_F(ScreenCats, ButtonAndBubbleFollowTheBodyOnceTheSizesArrive) {
    start();
    save("PositiveCat", 3);
    // Two frames are less than 0.1 s, so the button and the bubble still stand at their starting
    // places.
    h->frames(2);
    Node& button = h->node("ButtonCanvas").childAt(0);
    Node& bubble = h->node("DialogCanvas").childAt(0);
    EXPECT_EQ(button.localPosition(), (Vec3{0, -15, 0})) << "no sizes in the first 0.1 s";
    EXPECT_EQ(bubble.localPosition(), (Vec3{0, 60, 0}));
    h->wait(1);
    Vec2 centre = bodies()[0]->get<JellyBody>()->centerPosition();
    // World units become canvas units by the two size factors. With the 16.0114 of a 1080 x 1920
    // screen, a body at x = 9 puts its button at about 144.1. The bubble sits 60 units higher than
    // the body's own centre.
    EXPECT_NEAR(button.localPosition().x, centre.x * main().withsize, 1e-3);
    EXPECT_NEAR(bubble.localPosition().y, centre.y * main().heightsize + 60, 1e-3);
}

TEST_F(ScreenCats, ASwipeOverACatSwitchesTheFilterWithoutOpeningItsPanel) {
    start();
    save("PositiveCat", 5);
    h->wait(3);
    // Screen y grows downwards, so going from 50 below the centre to 50 above it is an upward
    // swipe of 100 pixels, past the filter's 64, with both ends on the cat.
    Vec2 centre = h->driver().screenPointOf(h->node("ButtonCanvas/#0"));
    // Upwards: the filter then shows the positive cats, so this one stays tappable.
    h->drag(centre + Vec2{0, 50}, centre - Vec2{0, 50});
    EXPECT_EQ(main().EmotionShow, 1) << "the swipe switched the filter";
    EXPECT_FALSE(h->node("CatCanvas").activeSelf()) << "and did not tap the cat it began and ended on";
    main().EmotionShow = 0;
    main().getEmotionShowChange();
    h->wait(0.3);
    h->tap("ButtonCanvas/#0");
    EXPECT_TRUE(h->node("CatCanvas").activeSelf()) << "a tap still opens it";
}

TEST_F(ScreenCats, AStoredCountBeyondTheSlotsRestoresTheCatsThatExistAndKeepsTheList) {
    // The damage is done to a store holding three good cats; shown is how many of them the next
    // start should still bring back.
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> damage;
        size_t shown;
    };
    // The two huge counts show that restoring ends with the cats that exist instead of trusting
    // the number. A count stored as text reads as no cats at all, and a slot with a negative link
    // costs only that one cat.
    const Case cases[] = {
        {"huge slot count", [](KeyValueStore& s) { s.setInt("NowCatNumber", 2147483647); }, 3},
        {"huge record count", [](KeyValueStore& s) { s.setInt("AllCatNumber", 2147483647); }, 3},
        {"slot count as text", [](KeyValueStore& s) { s.setString("NowCatNumber", "3"); }, 0},
        {"slot linking nowhere", [](KeyValueStore& s) { s.setInt("CatIndex1", -4); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over for each case, so that damage from one case does not reach the next.
        start({2024, 3, 5, 10, 0});
        for (int i = 0; i < 3; ++i)
            save("PositiveCat", 3);
        c.damage(h->store());
        // The first start of a new day, when the slot list would be rewritten from what was restored.
        h->setNow({2024, 3, 6, 9, 0});
        h->restart();
        EXPECT_EQ(bodies().size(), c.shown);
        // A healthy store would have its slots compacted on this start. Here fewer cats came back
        // than may really be stored, so rewriting the list would lose the rest for good.
        EXPECT_TRUE(h->store().hasKey("CatIndex2")) << "the slots were kept for the repair";
        // An empty refusal means the repair went through, and after it the journal has to pass the
        // full check.
        ASSERT_EQ(repairJournal(h->store(), h->runtime().localeTexts()).refusal, "");
        EXPECT_TRUE(checkJournal(h->store()).empty());
    }
}

TEST_F(ScreenCats, InACrowdEveryCatsCentreOpensThatCat) {
    start();
    for (int i = 0; i < 24; ++i)
        save("PositiveCat", 1, 3, ("猫" + std::to_string(i)).c_str());
    h->restart();
    // Gives the pile time to settle, so that a body does not move away between working out the
    // pixel and pressing it.
    h->wait(8);
    const Vec2 screen = h->runtime().config().screenSize;
    // The screen's height spans twice kWorldHalfHeight, and the same scale serves for x.
    const float pixelsPerWorld = screen.y / (2 * kWorldHalfHeight);
    int opened = 0;
    // The list is taken once, before the first panel opens, so the preview body does not join it.
    for (Node* body : bodies()) {
        std::string name;
        for (size_t i = 0; i < 24; ++i) {
            // Matches button and body by the link between them, not by index.
            if (button(i).myCat.get() == body)
                name = button(i).name;
        }
        ASSERT_FALSE(name.empty());
        const Vec2 centre = body->get<JellyBody>()->centerPosition();
        // The world's origin is the middle of the screen. The y term is subtracted because world y
        // grows upwards and screen y downwards.
        const Vec2 pixel{screen.x / 2 + centre.x * pixelsPerWorld, screen.y / 2 - centre.y * pixelsPerWorld};
        // Presses a bare pixel instead of naming a button, so whichever button lies on top at that
        // point gets the tap, as it would under a finger.
        h->runScript("press " + std::to_string(pixel.x) + " " + std::to_string(pixel.y) +
                     "\nframes 1\nrelease\nframes 1");
        EXPECT_EQ(h->text("CatCanvas/CatBackground/Name/Text"), name);
        opened += h->text("CatCanvas/CatBackground/Name/Text") == name;
        h->tap("@closeCatPanel");
        h->wait(0.5);
    }
    // Also guards against an empty room, where the loop would run no checks and the test would
    // pass.
    EXPECT_EQ(opened, 24);
}

// Forty cats of every level come back at once on a start: each takes a place of its own, none inside
// another, and the pile falls asleep (a sleeping pile costs nothing a frame).
TEST_F(ScreenCats, FortyCatsRestoredAtOnceSettleApartAndFallAsleep) {
    // Checks each ordered pair of cats: no ring point of one may lie within the outline formed by
    // the other's ring.
    start();
    for (int i = 0; i < 40; ++i)
        save(i % 3 ? "PositiveCat" : "NagetiveCat", 1 + i % 5);
    h->restart();
    h->wait(20);
    std::vector<const JellyBody*> jellies;
    for (Node* body : bodies())
        jellies.push_back(body->get<JellyBody>());
    for (const JellyBody* jelly : jellies) {
        // A cat without physics bodies has found no place, and its ring could not be compared.
        ASSERT_TRUE(jelly->hasBodies());
        for (const JellyBody* other : jellies) {
            // The test against itself is skipped by the loop condition.
            for (int k = 0; other != jelly && k < other->ringCount(); ++k) {
                Vec2 p = other->ringPosition(k);
                bool in = false;
                // Counts how many edges lie to the right of the point, flipping the flag at each;
                // an odd number means inside. For a square from (0, 0) to (2, 2) and the point (1,
                // 1), only the edge at x = 2 counts, so the flag ends true. The index b trails a
                // by one and begins at the last point, which closes the ring.
                for (int a = 0, b = jelly->ringCount() - 1; a < jelly->ringCount(); b = a++) {
                    Vec2 pa = jelly->ringPosition(a), pb = jelly->ringPosition(b);
                    // The first half of the condition is false for a level edge, so the division
                    // by pb.y - pa.y never sees a zero.
                    if ((pa.y > p.y) != (pb.y > p.y) &&
                        p.x < (pb.x - pa.x) * (p.y - pa.y) / (pb.y - pa.y) + pa.x)
                        in = !in;
                }
                EXPECT_FALSE(in) << "a cat inside another";
            }
        }
    }
    // A pile poured in at once creeps a while before it rests.
    for (int second = 0; second < 40 && !h->runtime().physics().atRest(); ++second)
        h->wait(1);
    // By now the pile has had the 20 seconds above and up to 40 more to come to rest.
    EXPECT_TRUE(h->runtime().physics().atRest());
}

TEST_F(ScreenCats, AComfortedCatDeepInAPileIsRelievedInPlace) {
    start();
    for (int i = 0; i < 40; ++i)
        save(i % 2 ? "NagetiveCat" : "PositiveCat", 1 + i % 5, 3, ("猫" + std::to_string(i)).c_str());
    h->restart();
    h->wait(10);
    // The lowest negative cat: its neighbours press into it from every side.
    size_t deepest = 1;
    // Only odd cats are negative, so the search begins at 1 and goes in steps of two.
    for (size_t i = 1; i < 40; i += 2) {
        if (button(i).myCat->worldPosition().y < button(deepest).myCat->worldPosition().y)
            deepest = i;
    }
    main().CatClikc(button(deepest).node()); // its button lies under its neighbours' in the crowd
    // Copied before the comfort is posted, because the body is then exchanged for the relieved
    // one.
    const Vec2 place = button(deepest).myCat->get<JellyBody>()->centerPosition();
    main().AnweiPost();
    h->frames(2);
    const JellyBody& relieved = *button(deepest).myCat->get<JellyBody>();
    // rfind with position 0 looks only at the start of the name, so this asks whether it begins
    // with negood-.
    EXPECT_EQ(relieved.picture().rfind("negood-", 0), 0u);
    EXPECT_TRUE(relieved.hasBodies());
    EXPECT_LT((relieved.centerPosition() - place).length(), 0.2f) << "no jump";
}

TEST_F(ScreenCats, InAFilteredCrowdAShownCatTakesTheTapThroughADimmedCatsButton) {
    start();
    for (int i = 0; i < 40; ++i)
        save(i % 2 ? "NagetiveCat" : "PositiveCat", 3, 3, ("猫" + std::to_string(i)).c_str());
    h->restart();
    h->wait(8);
    // Filter 1 leaves the positive cats shown, which are the even ones, and dims the odd ones.
    main().EmotionShow = 1;
    main().getEmotionShowChange();
    h->wait(0.5);
    const Vec2 screen = h->runtime().config().screenSize;
    const float pixelsPerWorld = screen.y / (2 * kWorldHalfHeight);
    // The upper part of a body, where the button of a cat resting on it reaches down.
    for (size_t i = 0; i < 40; i += 2) {
        const CatButtonControl& cat = button(i);
        const JellyBody& jelly = *cat.myCat.get()->get<JellyBody>();
        const Vec2 centre = jelly.centerPosition();
        float top = centre.y;
        for (int r = 0; r < jelly.ringCount(); ++r)
            top = std::max(top, jelly.ringPosition(r).y);
        // Takes a point 60 percent of the way from the centre to the highest ring point: with the
        // centre at y = -10 and the top at -5 it is -10 + 0.6 * 5 = -7.
        const Vec2 point{centre.x, centre.y + 0.6f * (top - centre.y)};
        const Vec2 pixel{screen.x / 2 + point.x * pixelsPerWorld, screen.y / 2 - point.y * pixelsPerWorld};
        h->runScript("press " + std::to_string(pixel.x) + " " + std::to_string(pixel.y) +
                     "\nframes 1\nrelease\nframes 1");
        // Where two shown bodies overlap the one on top wins; a dimmed one never does, nor swallows the tap.
        ASSERT_TRUE(h->node("CatCanvas").activeSelf()) << cat.name << " took no tap";
        const std::string opened = h->text("CatCanvas/CatBackground/Name/Text");
        bool shownKind = false;
        // The names are unique, so the one on the panel leads back to a single button, whose type
        // says whether a shown cat was opened. It need not be the cat aimed at.
        for (size_t j = 0; j < 40; ++j)
            shownKind |= button(j).name == opened && button(j).type == "PositiveCat";
        EXPECT_TRUE(shownKind) << cat.name << " opened " << opened;
        h->tap("@closeCatPanel");
        h->wait(0.5);
    }
}

TEST_F(ScreenCats, TiltedUpTheCatsStayBelowTheHomeControlsAtEveryRatio) {
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1170, 2532}, Vec2{1536, 2048}}) {
        // Builds the Harness by hand, since start() has no way to set the screen size.
        HarnessOptions options;
        options.screenSize = screen;
        h = std::make_unique<Harness>(options);
        h->store().setInt("Teach", 1);
        // Mixes festival and emotion cats of the largest level, so that both picture shapes press
        // against the ceiling.
        for (int i = 0; i < 12; ++i)
            save(i % 2 ? "PositiveCat" : "FestivalPosiCat", 5, 3);
        h->tilt({0, 1});
        h->wait(4);
        const float ceiling = catRoomTop(canvasHeight());
        for (Node* body : bodies()) {
            auto* jelly = body->get<JellyBody>();
            if (!jelly->hasBodies())
                continue;
            // Every ring point is checked, not just the centre, as the soft body's edge reaches
            // the ceiling first. The 0.3 allows for it giving a little under pressure.
            for (int i = 0; i < jelly->ringCount(); ++i)
                EXPECT_LT(jelly->ringPosition(i).y, ceiling + 0.3f) << screen.x << "x" << screen.y;
        }
    }
}

TEST_F(ScreenCats, ANewUsersFirstCatTalksAndTheEmptyHintComesBackWhenNoCatIsShown) {
    start();
    ASSERT_TRUE(h->node("EmptyHome/Hint").activeSelf());
    save("NagetiveCat", 3, 4);
    h->frames(1);
    EXPECT_FALSE(h->node("EmptyHome/Hint").activeSelf());
    // Two minutes are long enough for the speech timer to have fired for the only cat.
    h->wait(120);
    EXPECT_NE(h->node("DialogCanvas").childAt(0).child("Text")->get<Text>()->text(), "")
        << "the speech timer runs from the first cat on";
    h->tap("ButtonCanvas/#0");
    // Level 0 lets the cat go, which leaves no cat on show even though its record remains.
    h->slide("AnweiButton0", 0);
    h->tap("@closeCatPanel");
    h->frames(1);
    EXPECT_TRUE(h->node("EmptyHome/Hint").activeSelf()) << "the only cat was let go";
}

TEST_F(ScreenCats, ADayThatChangesWhileOpenActsAsANewStartOfThatDay) {
    start({2024, 3, 5, 23, 10});
    save("PositiveCat", 1, 1, "甲喵");
    save("PositiveCat", 3, 2, "乙喵");
    const std::string firstDay = h->text("Date");
    // The clock jumps by a day while the app stays open. At 23:30 the level-1 cat saved at 23:10
    // is past its 23:00 limit.
    h->setNow({2024, 3, 6, 23, 30});
    // The change of day is looked for about once a minute, so just over a minute must pass without
    // a restart.
    h->wait(61);
    EXPECT_NE(h->text("Date"), firstDay);
    EXPECT_FALSE(button(0).node().activeSelf()) << "the level-1 cat's day is up";
    EXPECT_FALSE(button(0).myCat->activeSelf());
    // The level shown falls by one for the day gone by, from 3 to 2, and the body shrinks to the
    // matching entry, catSize[1].
    EXPECT_EQ(button(1).level, 2);
    EXPECT_FLOAT_EQ(button(1).myCat->get<JellyBody>()->scale(), main().catSize[1]);
    // Only the stored slots move up. On screen the buttons keep their places, so 乙喵 is slot 0 in
    // the store but still button 1.
    EXPECT_EQ(h->store().getInt("NowCatNumber"), 1) << "the slots were compacted";
    EXPECT_EQ(h->store().getString("CatName0"), "乙喵");
    EXPECT_TRUE(checkJournal(h->store()).empty());

    // Back from the background on a later day: at once, not a minute later.
    h->runScript("pause\nnow 2024-10-01 09:00:00\nresume\nframes 1");
    // Only one frame has run since the resume, so the date check belongs to coming back and not to
    // the minute timer.
    EXPECT_EQ(h->text("festivalText"), "国庆节");
    // SaveDate holds the number of the day within the year, 275 for 1 October in a leap year.
    EXPECT_EQ(h->store().getInt("SaveDate"), DateTime(2024, 10, 1).dayOfYear());
}

TEST_F(ScreenCats, BubblesStayWholeOnScreenAndFitTheirLine) {
    start();
    save("PositiveCat", 5, 3);
    save("PositiveCat", 5, 3);
    // Pushes the cats towards the right wall and the floor, where a bubble centred on its cat
    // would stick out of the screen.
    h->tilt({1, -1});
    h->wait(4);
    const Vec2 half = main().canvasHalfSize();
    Node& near = h->node("DialogCanvas").childAt(0);
    auto* dialog = near.get<DialogContro>();
    dialog->say("喵");
    // The size is read without running a frame: say() fits the bubble to its text at once. The
    // position follows only with the next frame.
    const float small = near.get<UiRect>()->size().x;
    dialog->say("来看我吗");
    h->frames(1);
    const float wide = near.get<UiRect>()->size().x;
    EXPECT_LT(small, wide) << "a one-character line gets a small bubble";
    const Vec2 centre = button(0).myCat->get<JellyBody>()->centerPosition();
    const float catX = centre.x * main().withsize;
    // Makes sure the case is a real one. If the cat stood further in, the next check would pass
    // without the bubble having been held back.
    EXPECT_GT(catX + 0.5f * wide, half.x) << "the cat is close enough to the wall to cut a bubble";
    EXPECT_LE(near.localPosition().x + wide / 2, half.x);
    // What the bubble is moved aside, the tail makes up for. With the cat at 500, a half screen of
    // 540 and a bubble 200 wide, the bubble's centre stops at 440 and the tail sits at 60 within
    // it.
    EXPECT_NEAR(near.localPosition().x + near.child("Tail")->localPosition().x, catX, 1)
        << "the tail still points at the cat";
    h->tilt({0, 1});
    h->wait(3);
    h->frames(1);
    // The upper limit is the bubble's top edge, measured against the canvas top less the depth of
    // the home controls.
    EXPECT_LE(near.localPosition().y + near.get<UiRect>()->size().y / 2, half.y - kHomeControlsDepth)
        << "never behind the home page's buttons";
}

// In a full room the cats that wait for room are not drawn, and neither is their button nor their bubble:
// nothing to tap and no word from an empty spot until they come in.
TEST_F(ScreenCats, ACatWaitingForRoomShowsNeitherButtonNorBubble) {
    start();
    // More large cats than the room can hold, so some are bound to be left waiting after the
    // restart.
    for (int i = 0; i < 70; ++i)
        save("PositiveCat", 5);
    h->restart();
    h->wait(1);
    int waiting = 0;
    for (size_t i = 0; i < 70; ++i) {
        const CatButtonControl& cat = button(i);
        if (!cat.myCat->get<JellyBody>()->waitingForRoom())
            continue;
        ++waiting;
        // A whole canvas height below the centre is well off the screen, so a waiting cat's button
        // can neither be seen nor tapped. The nodes are moved away, so it is the position that
        // tells.
        EXPECT_LT(cat.node().worldPosition().y, -canvasHeight()) << "button " << i;
        EXPECT_LT(cat.myCat->get<CatFollowMouse>()->DIALOG->worldPosition().y, -canvasHeight())
            << "bubble " << i;
    }
    // Without a waiting cat the loop above would check nothing.
    EXPECT_GT(waiting, 0) << "seventy of the largest cats fill the room";
}
