/*
 * Runs the home screen: it places the journal's cats as soft bodies, slides between album, home
 * and calendar, and drives the panel of a tapped cat. At start the size, position and speech
 * tables are built before getOldCat walks the journal's slots into creatCat, which links a body, a
 * button and a bubble. DialogObject lists the bubbles, and walks over the cats go through it with
 * catOfBubble. On each frame update turns pointer drags into page changes or an emotion filter.
 * Panel actions work on nowShowCatIndex, the record, and ChangingCat, the body at home.
 */
#include "mainscreen/MainControl.h"

#include "album/MemorCanvas.h"
#include "calendar/CalendarChangeTimeControl.h"
#include "art/PictureSets.h"
#include "emotion/RecordEmotionControl.h"
#include "journal/CatType.h"
#include "mainscreen/CatButtonControl.h"
#include "mainscreen/CatFollowMouse.h"
#include "mainscreen/DialogContro.h"
#include "mainscreen/ScreenMetrics.h"
#include "platform/art/PictureCatalogue.h"
#include "platform/audio/AudioSource.h"
#include "platform/dates/LocalClock.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/device/DeviceInput.h"
#include "platform/physics/JellyBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Random.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "settings/SetUpdateControl.h"

#include <cstdio>

namespace purrnal {

namespace {

// The calm sentence for an entry the journal refused: the entry is not lost (the form keeps it), and the
// repair makes the journal take it.
constexpr const char* kDamagedJournalSentence =
    "日记的计数出了问题，这只猫还没有保存；运行 purrnal --repair-store 修复后再点一次“收下它”。";

// "保存失败" and the reason in plain words.
std::string saveFailureSentence(StoreError::Cause cause) {
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when a cause is added. Other leaves the switch and gets the general sentence below it.
    switch (cause) {
    case StoreError::Cause::Full:
        return "保存失败：磁盘空间不足，腾出一些空间后再点一次“收下它”。";
    case StoreError::Cause::Damaged:
        return "保存失败：日记文件有损坏，请运行 purrnal --check-store 检查。";
    case StoreError::Cause::ReadOnly:
        return "保存失败：日记文件不能写入。";
    case StoreError::Cause::Busy:
        return "保存失败：日记文件正被占用，请稍后再试。";
    case StoreError::Cause::Other:
        break;
    }
    return "保存失败：日记文件写不进去，请稍后再试。";
}

// A null node or one without a Text is passed over, so callers can hand in the result of child or
// find unchecked.
void setText(Node* node, const std::string& text) {
    if (auto* label = node ? node->get<Text>() : nullptr)
        label->setText(text);
}

void setText(const NodeRef& ref, const std::string& text) {
    setText(ref.get(), text);
}

void setActive(const NodeRef& ref, bool active) {
    if (Node* node = ref.get())
        node->setActive(active);
}

// Places a page at once, keeping its y and z; moveLocalX is the sliding counterpart.
void setLocalX(Node* node, float x) {
    if (node)
        node->setLocalPosition({x, node->localPosition().y, node->localPosition().z});
}

// A frame outside the list leaves the picture as it is, so the show methods can ask for frame 0
// even when the list is empty.
void showFrame(const NodeRef& canvas, const std::vector<std::string>& frames, int frame) {
    Node* node = canvas.get();
    auto* image = node ? node->get<Image>() : nullptr;
    if (image && frame >= 0 && frame < static_cast<int>(frames.size()))
        image->picture = frames[static_cast<size_t>(frame)];
}

// Asks about the whole chain of parents: an overlay that is active itself but sits in a hidden
// panel does not count as shown.
bool shownInHierarchy(const NodeRef& ref) {
    Node* node = ref.get();
    return node && node->activeInHierarchy();
}

// The home screen's bodies are drawn larger than their pictures' own size, so that the smallest cat is
// still easy to tap and the largest nearly fills its column.
constexpr float kHomeBodyScale = 2.4f;

// A cat of the home screen, reached as every walk over the cats does: bubble, then button.
CatButtonControl* catOfBubble(const NodeRef& bubble) {
    // Returns null as soon as one link of the chain is missing, and callers skip such an entry.
    // Hidden cats are returned too, because a cat that has left keeps its place in DialogObject; a
    // caller that wants only shown cats must test activeSelf itself.
    Node* b = bubble.get();
    auto* dialog = b ? b->get<DialogContro>() : nullptr;
    Node* button = dialog ? dialog->CatButton.get() : nullptr;
    return button ? button->get<CatButtonControl>() : nullptr;
}

} // namespace

// Built on first use and then kept, so the methods here work on one and the same CatJournal.
CatJournal& MainControl::journal() {
    if (!m_journal)
        m_journal.emplace(service<KeyValueStore>(), service<LocaleTexts>());
    return *m_journal;
}

const FestivalCalendar& MainControl::festivals() const {
    if (!m_festivals)
        m_festivals.emplace(service<LocaleTexts>());
    return *m_festivals;
}

MainControl* MainControl::of(const Scene& scene) {
    Node* canvas = scene.find("Canvas");
    return canvas ? canvas->get<MainControl>() : nullptr;
}

// Defined here because turning a MainControl pointer into a JournalWriter needs the full class,
// which the interface's header does without. A null pointer stays null.
JournalWriter* JournalWriter::of(const Scene& scene) {
    return MainControl::of(scene);
}

// Read back from the label that ChangeDate fills, so the answer agrees with what the user sees.
// After midnight it stays the old day's festival until checkDayChange has run.
std::string MainControl::todaysFestival() const {
    Node* label = festivalText.get();
    auto* text = label ? label->get<Text>() : nullptr;
    return text ? text->text() : std::string();
}

// The enum's value is the index into Canvasbackground. A list too short for the entry gives null,
// just as an empty reference does, so callers check one thing.
Node* MainControl::canvasPage(CanvasPage entry) const {
    auto index = static_cast<size_t>(entry);
    return index < Canvasbackground.size() ? Canvasbackground[index].get() : nullptr;
}

// Pages are numbered by their place: -1 is the album on the left, 0 home, 1 the calendar on the
// right. Home has no entry here; 0 would give the calendar, so the callers here pass -1 or 1.
Node* MainControl::page(int index) const {
    return canvasPage(index < 0 ? CanvasPage::Album : CanvasPage::CalendarSettings);
}

// Writes the default for CatTanTan before start reads it, since start takes a 0 as Notan. A value
// already stored, 0 included, is kept.
void MainControl::awake() {
    KeyValueStore& store = service<KeyValueStore>();
    if (!store.hasKey("CatTanTan"))
        store.setInt("CatTanTan", 1);
    // The activity panel will own these; until it does the home screen knows them itself.
    m_activityPictures = pictures::activityCats();
    // Ordered from dark to light, and indexed by ChangeColor. The automatic choice in
    // refreshBackground gives 0 to 3 or 5, so entry 4 is not reached that way.
    screenColors = {Color::rgb8(47, 28, 32),   Color::rgb8(104, 68, 41),   Color::rgb8(142, 104, 67),
                    Color::rgb8(185, 144, 96), Color::rgb8(215, 172, 117), Color::rgb8(252, 207, 142)};
}

// The order of the calls matters. wallsAndSizes needs the screen size; creatCat, called from
// getOldCat, needs Notan, the sizes and the positions; and getOldCat ends by testing isChangeDate,
// which ChangeDate sets.
void MainControl::start() {
    KeyValueStore& store = service<KeyValueStore>();
    Notan = store.getInt("CatTanTan") == 0;
    Vec2 screen = service<DeviceInput>().screenSize();
    screenWidth = screen.x;
    screenHeight = screen.y;
    ChangeDate();
    // Catches a midnight that passes while the diary is open; onPause covers the return from a
    // pause.
    service<Scheduler>().every(&node(), 60, 60, [this] { checkDayChange(); });
    wallsAndSizes();
    intcatSize();
    intiCatPosition();
    intiCatSay();
    getOldCat();
    if (!DialogObject.empty())
        startSpeech();
    // Goes by the number of records, not by the cats on screen, so a journal whose cats have all
    // faded does not count as empty.
    if (Node* album = page(-1)) {
        if (Node* noCat = album->child("NoCat"))
            noCat->setActive(journal().recordCount() == 0);
    }
    // Home is in the middle: the album waits one page width to the left, the calendar one to the
    // right. followDrag measures its drags from these places.
    nowMainPage = 0;
    setLocalX(page(-1), -withmovesize);
    setLocalX(page(1), withmovesize);
    giveRangeTable();
    // The interface takes its colour on the first frame too, not only 0.2 s later.
    refreshBackground();
    service<Scheduler>().after(&node(), 0.2, [this] { refreshBackground(); });
    // Teach is stored before the first card is shown, so the tutorial starts once per store even
    // if the user leaves halfway. Entry 0 must be shown for showTutorialCards to do anything;
    // entry 1 is the first hint.
    if (store.getInt("Teach") != 1) {
        store.setInt("Teach", 1);
        for (size_t i = 0; i < 2 && i < teachObject.size(); ++i)
            setActive(teachObject[i], true);
        isteach = true;
    }
}

// Reaches the picker through the album page's MemorCanvas and sets its six ranges to 0. If a link
// on the way is missing, nothing is done.
void MainControl::giveRangeTable() {
    Node* album = page(-1);
    auto* memor = album ? album->get<MemorCanvas>() : nullptr;
    Node* picker = memor ? memor->Calendar.get() : nullptr;
    if (auto* range = picker ? picker->get<CalendarChangeTimeControl>() : nullptr)
        range->TimeRanges.assign(6, 0);
}

// On return the date is checked at once, because the timer's next tick may be up to a minute away.
void MainControl::onPause(bool paused) {
    if (!paused)
        checkDayChange();
}

// Ages the cats when the date has moved on. ChangeDate comes first because it updates m_shownDay;
// without that each tick would repeat the work. Then the remaining level of each slot is compared
// with its cat on screen: at 0 or below the cat is hidden, otherwise it takes the new level and
// size. A level 3 cat with 2 remaining gets catSize[1], 0.2603287.
void MainControl::checkDayChange() {
    const DateTime now = service<LocalClock>().now();
    if (now.dayNumber() == m_shownDay)
        return;
    ChangeDate();
    CatJournal& cats = journal();
    std::vector<int> living;
    for (int n = 0; n < cats.slotCount(); ++n) {
        const int journalIndex = cats.slot(n).journalIndex;
        std::optional<int> remaining = cats.remainingLevel(n, now);
        if (!remaining || journalIndex < 0 || !cats.hasRecord(journalIndex))
            continue;
        // Only collected here: compact has to wait until the loop is done, since the loop reads
        // the slots by number.
        if (*remaining > 0)
            living.push_back(journalIndex);
        for (const NodeRef& bubble : DialogObject) {
            CatButtonControl* cat = catOfBubble(bubble);
            // A cat whose button is already hidden is passed over, so one let go earlier is
            // neither resized nor given a new level.
            if (!cat || cat->CatIndex != journalIndex || !cat->node().activeSelf())
                continue;
            Node* body = cat->myCat.get();
            if (*remaining <= 0) {
                // Its days are up: it leaves as a cat let go at level 0 does.
                setActive(cat->myCat, false);
                cat->node().setActive(false);
                setActive(bubble, false);
            } else if (*remaining != cat->level) {
                cat->level = *remaining;
                if (auto* jelly = body ? body->get<JellyBody>() : nullptr)
                    jelly->setScale(catSize[static_cast<size_t>(std::clamp(*remaining, 1, 5) - 1)]);
            }
        }
    }
    // A damaged slot count leaves the list for the repair to mend, as a start does.
    if (isChangeDate && cats.slotCountProblem().empty())
        cats.compact(living);
    refreshBackground();
    m_events.changed();
}

// Both start and each successful SaveNewCat call this. The flag keeps it to one timer; a second
// one would make the cats talk twice as often.
void MainControl::startSpeech() {
    if (m_speaking)
        return;
    m_speaking = true;
    service<Scheduler>().every(&node(), 3, 5, [this] { catsSay(); });
}

// Tests the button's own active flag, because a cat that leaves is hidden but keeps its entry in
// DialogObject. EmptyHomeHint asks on each frame, and the walk stops at the first shown cat.
bool MainControl::anyCatShown() const {
    for (const NodeRef& bubble : DialogObject) {
        CatButtonControl* cat = catOfBubble(bubble);
        if (cat && cat->node().activeSelf())
            return true;
    }
    return false;
}

void MainControl::wallsAndSizes() {
    ScreenMetrics m = ScreenMetrics::forScreen(screenWidth, screenHeight);
    screensize = m.screensize;
    if (Node* left = wallleft.get())
        left->setLocalPosition({m.wallLeftX, 0, 0});
    if (Node* right = wallright.get())
        right->setLocalPosition({m.wallRightX, 0, 0});
    withsize = m.withsize;
    heightsize = m.heightsize;
    withmovesize = m.withmovesize;
}

// Body scales for levels 1 to 5, read as catSize[level - 1]. Users of the table bound the level
// first, so a level of 7 gets the scale of 5.
void MainControl::intcatSize() {
    catSize = {0.236244f, 0.2603287f, 0.3200103f, 0.3612426f, 0.3944299f};
}

// Makes 8 rows of 4 places, 32 in all, from the bottom up and from left to right. Position 5 is
// the second place of the second row, (-3, -14.5); 28 and 31 are the two ends of the top row.
// creatCat clamps its position to 0 to 31 to fit this table.
void MainControl::intiCatPosition() {
    const float columns[] = {-9, -3, 3, 9};
    const float rows[] = {-21, -14.5f, -8.6f, -2.2f, 4.1f, 9.9f, 15.9f, 21.7f};
    catPoition.clear();
    for (float y : rows) {
        for (float x : columns)
            catPoition.push_back({x, y, 0});
    }
}

// SaveDate holds the day of the year, so isChangeDate is set by the first call on a new day and
// not by a second start on the same day. m_shownDay is updated on each call, for checkDayChange to
// compare with.
void MainControl::ChangeDate() {
    KeyValueStore& store = service<KeyValueStore>();
    DateTime today = service<LocalClock>().now();
    m_shownDay = today.dayNumber();
    if (today.dayOfYear() != store.getInt("SaveDate")) {
        auto batch = store.batch();
        store.setInt("SaveDate", today.dayOfYear());
        store.setInt("Festival", 0);
        isChangeDate = true;
    }
    // Filled on an unchanged date too, because a second start on the same day also needs the
    // labels, and todaysFestival reads the second one back.
    setText(Date, service<LocaleTexts>().monthDay(today));
    setText(festivalText, festivals().festivalOf(today));
}

bool MainControl::anyDragBlockerShown() const {
    for (const NodeRef& overlay : upDragCanvas) {
        if (shownInHierarchy(overlay))
            return true;
    }
    return false;
}

// Gravity and picture frames come first, then the pointer. A release is handled before followDrag,
// so it ends the drag and settles the page, and the same frame cannot commit another page
// afterwards.
void MainControl::update() {
    const DeviceState& device = service<DeviceInput>().state();
    gravity = {device.acceleration.x * 50, device.acceleration.y * 50};
    bool gentleFall = upDragCanvas.size() > size_t(DragBlocker::GentleFall) &&
                      shownInHierarchy(upDragCanvas[size_t(DragBlocker::GentleFall)]);
    // The reading is scaled by 50, so a tilt of (0, -1) pulls with (0, -50); while the gentle-fall
    // overlay is shown the pull is (0, -2) whatever the reading.
    service<PhysicsWorld>().setGravity(gentleFall ? Vec2{0, -2} : gravity);

    stepFrames(isShowingLove, nowindex, loveIndex, 0.3f, LoveAnimition, LoveCanvas);
    stepFrames(isShowingFestival, nowFestivalindex, festivalIndex, 0.2f, FestivalAnimition, FestivalCanvas);

    // A press starts a drag only when the pointer is not needed elsewhere: not while a cat is
    // being stroked, an overlay is shown or a page has just moved. pointPosition is the point
    // followDrag measures from.
    if (device.mouseButtonDown(0) && !isTouch && !anyDragBlockerShown() && !ispause) {
        isDraging = true;
        pointPosition = device.pointer;
    }
    if (device.mouseButtonDown(0)) {
        isTouchDown = true;
        // On the album and the calendar the hint keeps to the bottom edge, over their controls: the first
        // touch elsewhere on the page tucks it away, so it never stands between a person and a control.
        if (nowMainPage != 0)
            m_hintClosedOnPage = nowMainPage;
    }
    // Going to the page that is already current brings a half-dragged page back into place. This
    // happens on each release, a plain tap included, and so also starts the short pause of
    // getpause.
    if (device.mouseButtonUp(0)) {
        isDraging = false;
        isTouchDown = false;
        getSceensMove(nowMainPage);
    }
    if (isDraging)
        followDrag();

    if (isTouch) {
        if (device.mouseButtonDown(0))
            LoveCanvasShow();
        if (device.mouseButtonUp(0))
            LoveCanvasHide();
        // The hand follows only while the pointer is pressed in the upper 29.5% of the screen. At
        // the top edge the formula gives -41.87, the place EndTouch puts the hand back to; at
        // 0.705 of the height it gives about -44.59.
        if (Node* hand = Hand.get(); hand && isTouchDown && device.pointer.y > 0.705f * screenHeight) {
            float y = (device.pointer.y - screenHeight) * 0.84625f / screenHeight / 0.24525f * 2.67f - 41.87f;
            hand->setWorldPosition({103.847f, y, 0});
        }
    }
    showTutorialCards();
}

// Stores the page rather than a flag, so the card is closed on this page alone. getSceensMove
// clears the mark when another page is entered.
void MainControl::closeTeachHint() {
    m_hintClosedOnPage = nowMainPage;
}

// How far the centre of a tutorial card stays above the bottom edge on the album and calendar pages.
constexpr float kTutorialCardBottomGap = 110;

// Entry 0 of teachObject is the parent switch: hidden, it ends the tutorial and this returns at
// once. Entries 1 to 3 are the hints, and each one's child Card is shown or hidden here on every
// frame, so nothing else needs to update the cards when a page or panel changes.
void MainControl::showTutorialCards() {
    if (teachObject.empty() || !shownInHierarchy(teachObject[0]))
        return;
    const bool panelOpen = anyDragBlockerShown();
    for (size_t i = 1; i < teachObject.size() && i <= 3; ++i) {
        Node* hint = teachObject[i].get();
        Node* card = hint ? hint->child("Card") : nullptr;
        if (!card)
            continue;
        // The first hint is read at home, the second on the calendar page; the third is read in the album
        // and asks for a swipe at home, so it shows on both.
        const bool onItsPage = i == 1 ? nowMainPage == 0 : i == 2 ? nowMainPage == 1 : nowMainPage != 1;
        card->setActive(onItsPage && !panelOpen && m_hintClosedOnPage != nowMainPage);
        // At home the card sits below the controls, clear of the resting cats; on the album and the
        // calendar it keeps to the bottom edge, away from their month and page controls.
        const float bottomY = -canvasHalfSize().y + kTutorialCardBottomGap - hint->localPosition().y;
        // The card's position is relative to its hint, so bottomY takes the hint's own y off. With
        // a half height of 400 and a hint at y 50, bottomY is -400 + 110 - 50 = -340, and the card
        // ends up at 50 - 340 = -290, which is 110 above the bottom edge.
        card->setLocalPosition({0, nowMainPage == 0 ? 0 : bottomY, 0});
    }
}

// The counter keeps the fraction and the frame is its whole part. With a step of 0.3 it passes
// 0.3, 0.6 and 0.9 on frame 0 and reaches frame 1 at 1.2. The step is taken per update, so the
// speed follows the frame rate. After the last picture it starts over, until the hide method
// clears the showing flag.
void MainControl::stepFrames(bool& showing, float& counter, int& frame, float step,
                             const std::vector<std::string>& frames, const NodeRef& canvas) {
    if (!showing || frames.empty())
        return;
    counter += step;
    frame = static_cast<int>(counter);
    if (frame >= static_cast<int>(frames.size())) {
        frame = 0;
        counter = 0;
    }
    showFrame(canvas, frames, frame);
}

// Slides a page in 0.2 s, the same time for which getpause holds off new drags.
void MainControl::moveLocalX(Node& node, float x) {
    Vec3 p = node.localPosition();
    service<Tweens>().moveLocal(node, {x, p.y, p.z}, 0.2);
}

// Moves the neighbouring page along with the pointer and commits to it past a limit. On the home
// page a vertical move is tested first and changes the emotion filter instead; a sideways move
// counts from 50 pixels on. With withmovesize 600 and screensize 2, half is 150 and a page commits
// once the pointer has gone more than 300 pixels, as 300 / 2 = 150.
void MainControl::followDrag() {
    const Vec2 pointer = service<DeviceInput>().state().pointer;
    const float half = 0.5f * withmovesize / screensize;
    Node* album = page(-1);
    Node* calendar = page(1);
    // Takes the pointer as the new start, so a dx measured again in this call is 0, and ends the
    // drag so the next frame does not go on with it.
    auto commit = [&] {
        pointPosition = pointer;
        isDraging = false;
        getpause();
    };
    float dx = pointer.x - pointPosition.x;
    float dy = pointer.y - pointPosition.y;
    if (nowMainPage == 0) {
        float threshold = screenHeight / 30;
        // On a screen 1800 pixels high the limit is 60. A drag down lowers EmotionShow by one and
        // a drag up raises it; getEmotionShowChange ends the drag, so one swipe moves the filter
        // one step.
        if (dy < -threshold || dy > threshold) {
            EmotionShow += dy < -threshold ? -1 : 1;
            getEmotionShowChange();
            return;
        }
    }
    if (dx > 50) {
        if (nowMainPage == 0) {
            float x = dx / screensize - withmovesize;
            setLocalX(album, x);
            if (x > -withmovesize + half) {
                commit();
                if (calendar)
                    calendar->setActive(false);
                if (album)
                    moveLocalX(*album, 0);
                getSceensMove(-1);
            }
        }
        dx = pointer.x - pointPosition.x;
        // On its own page the calendar rests at x 0, so the drag alone is its position. Seen from
        // home it rests at withmovesize, which is why the left swipe below adds that.
        if (nowMainPage == 1 && calendar) {
            calendar->setActive(true);
            float x = dx / screensize;
            setLocalX(calendar, x);
            if (x > half) {
                commit();
                moveLocalX(*calendar, withmovesize);
                getSceensMove(0);
            }
        }
    } else if (dx < -50) {
        if (nowMainPage == -1) {
            float x = dx / screensize;
            setLocalX(album, x);
            if (x < -half) {
                commit();
                if (album)
                    moveLocalX(*album, -withmovesize);
                getSceensMove(0);
            }
        }
        // A commit above moved the start point: measured from it, this swipe cannot reach the next page.
        dx = pointer.x - pointPosition.x;
        if (nowMainPage == 0 && calendar) {
            float x = withmovesize + dx / screensize;
            setLocalX(calendar, x);
            if (album)
                album->setActive(false);
            if (x < withmovesize - half) {
                commit();
                moveLocalX(*calendar, 0);
                getSceensMove(1);
            }
        }
    }
}

// Settles the pages for a given index: the album goes to -(index + 1) page widths and the calendar
// to 1 - index of them, so for home they stand at -1 and 1. The album slides there and the
// calendar is set at once. nowMainPage is written last, because the test for a real change of page
// needs the old value.
void MainControl::getSceensMove(int index) {
    getpause();
    // Each release calls this with the current page, so the closed hint is forgotten only when the
    // page really changes; otherwise the card would come back after a tap.
    if (index != nowMainPage)
        m_hintClosedOnPage.reset();
    const float m = withmovesize;
    Node* album = page(-1);
    Node* calendar = page(1);
    auto hint = [&](size_t i) { return i < teachObject.size() ? teachObject[i] : NodeRef(); };
    if (index == -1) {
        if (album) {
            moveLocalX(*album, 0);
            album->setActive(true);
        }
        setLocalX(calendar, 2 * m);
        if (calendar)
            calendar->setActive(false);
        if (isteach) {
            setActive(hint(2), false);
            setActive(hint(3), true);
        }
    } else if (index == 0) {
        if (album) {
            moveLocalX(*album, -m);
            album->setActive(true);
        }
        setLocalX(calendar, m);
        if (calendar)
            calendar->setActive(true);
        if (auto* settings = calendar ? calendar->get<SetUpdateControl>() : nullptr)
            settings->colorsHide();
        if (upDragCanvas.size() > size_t(DragBlocker::HiddenOnHome))
            setActive(upDragCanvas[size_t(DragBlocker::HiddenOnHome)], false);
    } else if (index == 1) {
        if (album) {
            moveLocalX(*album, -2 * m);
            album->setActive(false);
        }
        setLocalX(calendar, 0);
        if (calendar)
            calendar->setActive(true);
        // The first hint gives way to the second only while it is still up, so a later visit to
        // the calendar does not bring the second one back.
        if (isteach && shownInHierarchy(hint(1))) {
            setActive(hint(1), false);
            setActive(hint(2), true);
        }
    }
    nowMainPage = index;
}

// Keeps update from starting a drag until the timer calls DontPause, which gives a sliding page
// time to arrive.
void MainControl::getpause() {
    ispause = true;
    service<Scheduler>().after(&node(), 0.2, [this] { DontPause(); });
}

// Chooses the label and colour from the ratio of positive to negative cats. With an empty
// DialogObject the colour is 0, the remembered label is the unhappy one, and the label on screen
// is left alone.
void MainControl::refreshBackground() {
    bibili = "不开心";
    int colour = 0;
    if (!DialogObject.empty()) {
        int positive = 0, negative = 0;
        for (const NodeRef& bubble : DialogObject) {
            if (auto* cat = catOfBubble(bubble))
                (isNegativeType(cat->type) ? negative : positive) += 1;
        }
        // Taking 0.001 off lifts an exact ratio just over its limit and avoids dividing by zero.
        // Two positive cats and one negative give 2 / 0.999, about 2.002, which is the 2：1 step
        // with colour 2. One positive cat and no negative give 1000, the happiest step; only
        // negative cats give 0.
        float x = negative >= 1 ? static_cast<float>(positive) / (static_cast<float>(negative) - 0.001f)
                                : static_cast<float>(positive) / 0.001f;
        const char* label = x < 1 ? "不开心" : x < 2 ? "1：1" : x < 3 ? "2：1" : x < 4 ? "3：1" : "超开心";
        colour = x < 1 ? 0 : x < 2 ? 1 : x < 3 ? 2 : x < 4 ? 3 : 5;
        setText(BILI, label);
        // Remembered so that getEmotionShowChange can put the ratio back when the filter returns
        // to all cats.
        bibili = label;
    }
    KeyValueStore& store = service<KeyValueStore>();
    // The mood picks the colour only when BackgroundChange is 1; otherwise the stored Background
    // does.
    ChangeColor(store.getInt("BackgroundChange") == 1 ? colour : store.getInt("Background"));
}

// An index outside the table changes nothing, so an odd stored Background keeps the present
// colours.
void MainControl::ChangeColor(int index) {
    if (index < 0 || index >= static_cast<int>(screenColors.size()))
        return;
    Color colour = screenColors[static_cast<size_t>(index)];
    if (Node* camera = mainCamera.get()) {
        if (auto* view = camera->get<Camera>())
            view->background = colour;
    }
    for (const NodeRef& entry : Canvasbackground) {
        if (Node* n = entry.get()) {
            if (auto* image = n->get<Image>())
                image->color = colour;
        }
    }
    // Labels on the tinted pages stay readable: cream on the dark colours, ink on the light ones.
    const float luminance = 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
    // The limit of 0.55 falls in the middle of screenColors: the third colour has a luminance of
    // about 0.44 and gets cream text, the fourth about 0.59 and gets ink.
    const Color text = luminance < 0.55f ? Color::rgb8(255, 249, 238) : Color::rgb8(74, 46, 36);
    // Labels take part by their tag, so text without it keeps its own colour. A new label on a
    // tinted page needs the tag onTint to stay readable.
    scene().walk([&](Node& n) {
        if (n.tag() == "onTint") {
            if (auto* label = n.get<Text>())
                label->setColor(text);
        }
    });
}

// Changes the alpha alone. The node's active flag is left as it is, so an overlay faded to 0 still
// counts as active in the hierarchy.
void MainControl::showOverlay(const NodeRef& overlay, float alpha, double seconds) {
    if (Node* n = overlay.get()) {
        if (auto* fade = n->get<FadeGroup>())
            service<Tweens>().fadeAlpha(*fade, alpha, seconds);
    }
}

// Both the counter and the frame go back to 0, or stepFrames would go on from where the last
// showing stopped. The first picture is set at once so that the fade-in does not begin with an old
// one.
void MainControl::LoveCanvasShow() {
    loveIndex = 0;
    showFrame(LoveCanvas, LoveAnimition, 0);
    isShowingLove = true;
    showOverlay(LoveCanvas, 1, 0.7);
    nowindex = 0;
}

// Clearing isShowingLove stops stepFrames, so the picture stands still while it fades out.
void MainControl::LoveCanvasHide() {
    loveIndex = 0;
    isShowingLove = false;
    showOverlay(LoveCanvas, 0, 0.5);
    showOverlay(LoveCanvas, 0, 1);
}

// The hide starts at 0.7 s, just as the fade-in ends, and takes 0.5 s, so the whole showing lasts
// about 1.2 s.
void MainControl::FestivalAnimationShow() {
    festivalIndex = 0;
    showFrame(FestivalCanvas, FestivalAnimition, 0);
    isShowingFestival = true;
    showOverlay(FestivalCanvas, 1, 0.7);
    nowFestivalindex = 0;
    service<Scheduler>().after(&node(), 0.7, [this] { FestivalAnimationHide(); });
}

void MainControl::FestivalAnimationHide() {
    festivalIndex = 0;
    isShowingFestival = false;
    showOverlay(FestivalCanvas, 0, 0.5);
}

void MainControl::ButtonDownPlay() {
    if (Node* sound = buttonDown.get()) {
        if (auto* source = sound->get<AudioSource>())
            source->play();
    }
}

void MainControl::openEmotionPanel() {
    ButtonDownPlay();
    if (Node* panel = canvasPage(CanvasPage::Emotion))
        panel->setActive(true);
}

void MainControl::openActivityPanel() {
    ButtonDownPlay();
    if (Node* panel = canvasPage(CanvasPage::Activities))
        panel->setActive(true);
}

// Stores the record first and touches the screen only after that succeeded. Both ways of failing,
// an append that gives no index and a StoreError, return false with a sentence in m_lastSaveError
// and the details on stderr. The sentence is cleared on entry, so after a success it is empty.
bool MainControl::SaveNewCat(const std::string& catname, const std::string& Nickname, int level,
                             const std::string& type, int sprite, const std::string& think) {
    m_lastSaveError.clear();
    SavedCat saved{{catname, Nickname, level, type, sprite, think}, 0};
    CatJournal& cats = journal();
    // A refused or failed entry changes nothing: the batch takes back what it wrote, and the panel keeps
    // the form so that the user can try again.
    try {
        std::optional<int> index = cats.append(saved.record, service<LocalClock>().now());
        if (!index) {
            std::fprintf(stderr, "purrnal: the entry was not saved: %s\n", cats.appendProblem().c_str());
            m_lastSaveError = kDamagedJournalSentence;
            return false;
        }
        saved.journalIndex = *index;
    } catch (const StoreError& error) {
        std::fprintf(stderr, "purrnal: the entry was not saved: %s\n", error.what());
        m_lastSaveError = saveFailureSentence(error.cause());
        return false;
    }
    // The delay lets creatCat below put the new cat into DialogObject first, so that the ratio
    // counts it.
    service<Scheduler>().after(&node(), 0.2, [this] { refreshBackground(); });
    if (Node* album = page(-1)) {
        if (Node* noCat = album->child("NoCat"))
            noCat->setActive(false);
    }
    // 28 is the left end of the top row and 31 the right end, so a new festival cat comes in on
    // one side and other new cats on the other.
    const bool festivalCat = isFestivalType(type);
    creatCat(festivalCat ? 28 : 31, pictureName(pictureOfRecord(type, sprite, false)), level, catname, type,
             Nickname, saved.journalIndex);
    if (festivalCat)
        FestivalAnimationShow();
    // A new user's first cat talks too, not only cats found at start-up.
    startSpeech();
    // Listeners are told last, when the record has its journal index and the home screen has been
    // asked to show the cat.
    m_events.saved(saved);
    return true;
}

// Gives compact the records of the cats that have a bubble. It belongs after getOldCat's walk: run
// in the middle of it, the list would lack living cats not yet placed.
void MainControl::SaveNowCat() {
    std::vector<int> placed;
    for (const NodeRef& bubble : DialogObject) {
        if (auto* cat = catOfBubble(bubble))
            placed.push_back(cat->CatIndex);
    }
    journal().compact(placed);
}

// The last step of the tutorial is the vertical swipe at home while hint 3 is up. Hiding entry 0
// makes showTutorialCards return at once from then on.
void MainControl::tutorialFilterStep() {
    if (nowMainPage == 0 && teachObject.size() > 3 && shownInHierarchy(teachObject[3])) {
        setActive(teachObject[0], false);
        setActive(teachObject[3], false);
        isteach = false;
    }
}

// Steps through a ring of three filters: 0 shows all cats, 1 the positive and -1 the negative
// ones. followDrag has already added or taken off one, so the ends wrap here: 1 + 1 = 2 becomes
// -1, and -1 - 1 = -2 becomes 1.
void MainControl::getEmotionShowChange() {
    isDraging = false;
    getpause();
    tutorialFilterStep();
    if (EmotionShow >= 2)
        EmotionShow = -1;
    else if (EmotionShow <= -2)
        EmotionShow = 1;
    setText(BILI, EmotionShow == 0 ? bibili : EmotionShow == -1 ? "消极喵" : "积极喵");
    for (const NodeRef& bubble : DialogObject) {
        auto* cat = catOfBubble(bubble);
        if (!cat)
            continue;
        bool negative = isNegativeType(cat->type);
        bool dim = (EmotionShow == -1 && !negative) || (EmotionShow == 1 && negative);
        // A filtered-out cat stays in place as a half-transparent shadow with its button disabled.
        // catButtonUnderPointer skips disabled buttons, so a tap goes through it to a cat beneath.
        if (Node* body = cat->myCat.get()) {
            if (auto* mesh = body->get<MeshRenderer>())
                mesh->color = dim ? Color{0, 0, 0, 0.5f} : Color{1, 1, 1, 1};
        }
        if (auto* control = cat->node().get<Button>())
            control->enabled = !dim;
    }
}

// The activity pictures are held here, the other sets by the RecordEmotionControl on the emotion
// page. Without that control only activity cats find their picture and the rest show the
// placeholder.
std::string MainControl::pictureName(const CatPicture& picture) const {
    using Set = CatPicture::Set;
    Node* emotionPage = canvasPage(CanvasPage::Emotion);
    auto* emotion = emotionPage ? emotionPage->get<RecordEmotionControl>() : nullptr;
    const std::vector<std::string>* set = nullptr;
    if (picture.set == Set::Activity) {
        set = &m_activityPictures;
    } else if (emotion) {
        set = picture.set == Set::Positive           ? &emotion->PoEmotionCats
              : picture.set == Set::Negative         ? &emotion->NeEmotionCats
              : picture.set == Set::NegativeRelieved ? &emotion->NeGoodEmotionCats
                                                     : &emotion->festivalCats;
    }
    // A picture index outside its set (a damaged record) shows the placeholder cat, never a crash.
    if (!set || picture.index < 0 || picture.index >= static_cast<int>(set->size()))
        return std::string(pictures::Placeholder);
    return (*set)[static_cast<size_t>(picture.index)];
}

// Puts the cats that still have days left back on the home screen. n counts slots and p placed
// cats, so skipped slots leave no gap: with slots 0 and 2 living and 1 faded, the positions are 0
// and 1. From the 32nd cat on they share position 31. A bad slot costs one line on stderr and the
// walk goes on.
void MainControl::getOldCat() {
    CatJournal& cats = journal();
    const DateTime now = service<LocalClock>().now();
    // A damaged count is reported once; the walk covers the slots that exist, and the slot list is not
    // rewritten from it (the repair mends it).
    const std::string countProblem = cats.slotCountProblem();
    if (!countProblem.empty())
        std::fprintf(stderr, "purrnal: %s; run purrnal --repair-store\n", countProblem.c_str());
    const int slots = cats.slotCount();
    int p = 0;
    for (int n = 0; n < slots; ++n) {
        CatJournal::Slot slot = cats.slot(n);
        if (slot.journalIndex < 0 || !cats.hasRecord(slot.journalIndex)) {
            std::fprintf(stderr, "purrnal: skipping screen slot %d: it links to no record\n", n);
            continue;
        }
        std::optional<int> remaining = cats.remainingLevel(n, now);
        if (!remaining) {
            std::fprintf(stderr, "purrnal: skipping screen slot %d: its date-time cannot be read\n", n);
            continue;
        }
        // A faded cat gets no body, and this walk leaves its journal record as it is.
        if (*remaining <= 0)
            continue;
        std::string picture =
            pictureName(pictureOfRecord(slot.type, slot.sprite, cats.comforted(slot.journalIndex)));
        creatCat(std::min(p, 31), picture, *remaining, slot.name, slot.type, slot.nickname,
                 slot.journalIndex);
        ++p;
    }
    // isChangeDate limits the rewriting of the slots to the first start on a new day.
    if (isChangeDate && countProblem.empty())
        SaveNowCat();
}

// Makes a body, a button and a bubble and links them to each other. One button and one bubble are
// added per call, so a button's sibling index equals its bubble's index in DialogObject; CatClikc
// relies on this. The canvases and patterns are checked before the first instantiate, so a missing
// one leaves no half-made cat.
void MainControl::creatCat(int position, const std::string& Icon, int level, const std::string& name,
                           const std::string& type, const std::string& Nickname, int index) {
    Node* cats = catCanvas.get();
    Node* buttons = ButtonCanvas.get();
    Node* bubbles = DialogCanvas.get();
    if (!cats || !buttons || !bubbles || catPatterns.size() < 7 || !ButtonPattern.get() ||
        !DialogPattern.get())
        return;
    const Vec2 size = pictureSize(Icon);
    // The pattern is chosen by exact picture size: 4.48 wide takes 2, 5.1 high takes 1, anything
    // else 0. With Notan these become 5, 6 and 4. Pattern 3 is not used here, as it belongs to
    // showPreview.
    size_t shape = size.x == 4.48f ? 2 : size.y == 5.1f ? 1 : 0;
    if (Notan)
        shape = shape == 2 ? 5 : shape == 1 ? 6 : 4;
    Node* pattern = catPatterns[shape].get();
    if (!pattern)
        return;
    Scene& s = scene();
    Vec3 at = catPoition[static_cast<size_t>(std::clamp(position, 0, 31))];
    const float scale = catSize[static_cast<size_t>(std::clamp(level, 1, 5) - 1)];
    // The top rows of the position table lie behind the home page's controls: a cat placed there starts
    // just under the room's ceiling instead, and finds a free place from there.
    const float radius = std::max(size.x, size.y) * kHomeBodyScale * scale / 2;
    // For a picture 5.1 units across at level 5 the radius is 5.1 × 2.4 × 0.3944299 / 2, about
    // 2.41, so the centre starts at least 2.51 below the top of the room.
    at.y = std::min(at.y, catRoomTop(canvasHeight()) - radius - 0.1f);
    Node& body = s.instantiate(*pattern, *cats, at);
    body.setActive(true);
    if (auto* jelly = body.get<JellyBody>()) {
        jelly->setPicture(Icon, size * kHomeBodyScale);
        jelly->setScale(scale);
    }
    Node& button = s.instantiate(*ButtonPattern.get(), *buttons, {0, 0, 0});
    button.setActive(true);
    Node& bubble = s.instantiate(*DialogPattern.get(), *bubbles, {0, 0, 0});
    bubble.setActive(true);
    if (auto* follow = body.get<CatFollowMouse>()) {
        follow->BUTTON = &button;
        follow->DIALOG = &bubble;
    }
    if (auto* cat = button.get<CatButtonControl>()) {
        cat->myCat = &body;
        cat->name = name;
        cat->Nickname = Nickname;
        cat->type = type;
        cat->CatIndex = index;
        cat->level = level;
    }
    if (auto* dialog = bubble.get<DialogContro>())
        dialog->CatButton = &button;
    DialogObject.push_back(&bubble);
}

// Carries the slider's value over to the cat when the panel closes or moves to a neighbour, so the
// journal is written once and not during the drag. CatClikc sets the slider to the cat's level,
// and a value equal to that level writes nothing.
void MainControl::ChangeScreenCatLevel() {
    Node* body = ChangingCat.get();
    Node* sliderNode = AnweiButton.empty() ? nullptr : AnweiButton[0].get();
    auto* slider = sliderNode ? sliderNode->get<Slider>() : nullptr;
    if (!body || !slider || NowCatInScennsIndex < 0 ||
        NowCatInScennsIndex >= static_cast<int>(DialogObject.size()))
        return;
    Node* bubble = DialogObject[static_cast<size_t>(NowCatInScennsIndex)].get();
    CatButtonControl* cat = catOfBubble(DialogObject[static_cast<size_t>(NowCatInScennsIndex)]);
    if (!cat)
        return;
    const float value = slider->value();
    const int a = static_cast<int>(value);
    if (value != static_cast<float>(cat->level)) {
        // Level 0 has no entry in catSize, so the scale is left alone; the cat is hidden below
        // instead.
        if (a > 0) {
            if (auto* jelly = body->get<JellyBody>())
                jelly->setScale(catSize[static_cast<size_t>(std::min(a, 5) - 1)]);
        }
        cat->level = a;
        journal().changeLevel(nowShowCatIndex, a, service<LocalClock>().now());
    }
    // The nodes are hidden, not destroyed: removing them would shift the sibling order and the
    // places in DialogObject that NowCatInScennsIndex stands for.
    if (value == 0) {
        body->setActive(false);
        cat->node().setActive(false);
        if (bubble)
            bubble->setActive(false);
    }
    m_events.changed();
}

// speechLine picks by index, so the order is part of the meaning and a line added in the middle
// shifts its ranges. Two entries are markers and are not spoken as they stand: "玩家名字" is replaced
// by the player's name and "情绪" by the cat's nickname.
void MainControl::intiCatSay() {
    catSay = {"哎呀",     "欢迎",     "来看我吗", "哟",       "嘿",       "嗨",       "呀",      "哇",
              "嘿",       "今天怎样", "你好呀",   "喵",       "玩家名字", "情绪",     "喵",      "喵喵",
              "喵喵喵",   "我会消失", "我可爱吗", "滚来滚去", "嘛",       "这样啊",   "陪陪你",  "有我在呢",
              "你真可爱", "有你真好", "我是好喵", "我好圆",   "♪",        "♩",        "♫",       "♬",
              "嗯呐",     "好呀",     "哼唧",     "陪陪我吧", "摸摸我吧", "等很久了", "还不摸我"};
}

std::string MainControl::speechLine(const std::string& type, const std::string& nickname) {
    Random& random = service<Random>();
    int index;
    if (!isNegativeType(type)) {
        index = random.range(0, 34);
    } else {
        index = random.range(0, 26);
        // With the upper end left out, the draw is 0 to 25. Draws 22 to 25 move to 35 to 38, the
        // last four lines, in which the cat asks for company; entries 22 to 34 are thus not spoken
        // by a negative cat.
        if (index > 21)
            index += 13;
    }
    const std::string& line = catSay[static_cast<size_t>(index)];
    if (line == "情绪")
        return nickname;
    if (line == "玩家名字") {
        std::string_view player = service<KeyValueStore>().getString("PlayerName");
        return player.empty() ? "主人" : std::string(player);
    }
    return line;
}

// Each cat has a chance of one in eight per round. The line is set at once, so it is in place when
// the delayed fade-in begins.
void MainControl::catsSay() {
    Random& random = service<Random>();
    for (const NodeRef& bubble : DialogObject) {
        if (random.range(0, 8) != 2)
            continue;
        Node* b = bubble.get();
        auto* dialog = b ? b->get<DialogContro>() : nullptr;
        CatButtonControl* cat = catOfBubble(bubble);
        if (!dialog || !cat)
            continue;
        dialog->dialogshowRandom();
        dialog->say(speechLine(cat->type, cat->Nickname));
    }
}

// A picture the catalogue does not know gets the size of a default PictureInfo.
Vec2 MainControl::pictureSize(const std::string& picture) const {
    return service<PictureCatalogue>().info(picture).value_or(PictureInfo{}).worldSize;
}

// The width follows from the height by the screen's proportions: 900 by 1600 pixels with a canvas
// 800 high give (225, 400). Before the screen height is known x is 0, which CatFollowMouse takes
// as no size yet.
Vec2 MainControl::canvasHalfSize() const {
    const float height = canvasHeight();
    return {screenHeight > 0 ? height * screenWidth / screenHeight / 2 : 0, height / 2};
}

// Without a scaler the height comes from the world's height times heightsize, so wallsAndSizes
// must have run by then.
float MainControl::canvasHeight() const {
    auto* scaler = node().get<CanvasScaler>();
    return scaler ? scaler->unitsHigh : 2 * kWorldHalfHeight * heightsize;
}

float MainControl::canvasPerPixel() const {
    auto* scaler = node().get<CanvasScaler>();
    return scaler ? scaler->unitsPerPixel({screenWidth, screenHeight}) : 1;
}

Node* MainControl::catPanel() const {
    return canvasPage(CanvasPage::Cat);
}

// Stands far outside the home columns, which run from -9 to 9. Following is switched off because a
// preview has no button or bubble, and the node is activated only once it is set up. Showcat holds
// one preview, so an earlier one has to go through destoryShowCat first.
void MainControl::showPreview(const std::string& picture) {
    Node* cats = catCanvas.get();
    Node* pattern = catPatterns.size() > 3 ? catPatterns[3].get() : nullptr;
    if (!cats || !pattern)
        return;
    Node& preview = scene().instantiate(*pattern, *cats, {102.3f, -45.6f, 0});
    if (auto* follow = preview.get<CatFollowMouse>())
        follow->setEnabled(false);
    if (auto* jelly = preview.get<JellyBody>()) {
        jelly->setPreview(true);
        jelly->setPicture(picture, pictureSize(picture));
    }
    preview.setActive(true);
    Showcat = &preview;
}

// Fills the panel from the record on the button and remembers the cat for the later actions:
// nowShowCatIndex for the journal, ChangingCat for the body and NowCatInScennsIndex for its place
// in DialogObject. The comfort controls are shown for negative cats only.
void MainControl::CatClikc(Node& buttonObject) {
    auto* cat = buttonObject.get<CatButtonControl>();
    Node* panel = catPanel();
    if (!cat || !panel)
        return;
    panel->setActive(true);
    setText(panel->find("CatBackground/Name/Text"), cat->name);
    const bool negative = isNegativeType(cat->type);
    for (const NodeRef& control : AnweiButton)
        setActive(control, negative);
    if (Node* sliderNode = AnweiButton.empty() ? nullptr : AnweiButton[0].get()) {
        // Set without notifying, so that filling the panel is not taken for a change made by the
        // user.
        if (auto* slider = sliderNode->get<Slider>())
            slider->setValue(static_cast<float>(cat->level), Notify::No);
    }
    Node* status = panel->find("CatBackground/Statue/Text");
    setText(status, std::string(negative ? "消极" : "积极") + ",情绪强度" + std::to_string(cat->level));
    nowShowCatIndex = cat->CatIndex;
    Node* body = cat->myCat.get();
    auto* jelly = body ? body->get<JellyBody>() : nullptr;
    showPreview(jelly ? jelly->picture() : std::string(pictures::Placeholder));
    ChangingCat = body;
    NowCatInScennsIndex = static_cast<int>(buttonObject.siblingIndex());
    // openNeighbour also stops at cats that have left. Such a cat can still be looked at, but its
    // controls are hidden and the status says it is relieved.
    if (body && !body->activeSelf()) {
        for (const NodeRef& control : AnweiButton)
            setActive(control, false);
        setText(status, "已缓解消极喵");
    }
}

namespace {

// Whether a world point lies inside the rim of a jelly body (its ring, in order round the centre).
bool bodyContains(const JellyBody& body, Vec2 point) {
    bool inside = false;
    const int n = body.ringCount();
    for (int i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = body.ringPosition(i), b = body.ringPosition(j);
        // Counts how often a line to the right of the point crosses the rim; an odd count means
        // inside. In a square from (0, 0) to (2, 2), the point (1, 1) crosses only the side at x
        // 2. The first test passes only when a and b lie on different sides in y, so the division
        // is not by zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace

// Buttons are boxes that can overlap, so the tapped one may not belong to the cat the user sees
// there. The bodies' rims decide instead, and the tapped button is the answer when none fits.
Node& MainControl::catButtonUnderPointer(Node& tapped) {
    Node* cats = catCanvas.get();
    if (!cats || heightsize <= 0)
        return tapped;
    // Pixels to canvas units to world units: the home camera shows the world at `heightsize` canvas units
    // a world unit, centred on the screen.
    const Vec2 pixel = service<DeviceInput>().state().pointer;
    const float k = canvasPerPixel();
    // On a screen 900 wide, with k 0.5 and heightsize 10, pixel 600 is (600 - 450) × 0.5 / 10 =
    // 7.5 world units right of the centre.
    const Vec2 world{(pixel.x - screenWidth / 2) * k / heightsize,
                     (pixel.y - screenHeight / 2) * k / heightsize};
    // The body drawn last is on top.
    for (size_t i = cats->childCount(); i-- > 0;) {
        Node& body = cats->childAt(i);
        auto* jelly = body.get<JellyBody>();
        if (!body.activeInHierarchy() || !jelly || !jelly->hasBodies() || !bodyContains(*jelly, world))
            continue;
        for (const NodeRef& bubble : DialogObject) {
            CatButtonControl* cat = catOfBubble(bubble);
            auto* button = cat ? cat->node().get<Button>() : nullptr;
            if (cat && cat->myCat.get() == &body && button && button->enabled)
                return cat->node();
        }
    }
    return tapped;
}

void MainControl::LeftCat() {
    openNeighbour(-1);
}

void MainControl::rightCat() {
    openNeighbour(1);
}

// The slider's value is applied before the index moves, as ChangeScreenCatLevel works on the
// current cat. Adding count before the second remainder keeps a step to the left in range: with 3
// cats, index 0 and step -1 give (-1 + 3) % 3 = 2.
void MainControl::openNeighbour(int step) {
    if (DialogObject.empty())
        return;
    ChangeScreenCatLevel();
    destoryShowCat();
    const int count = static_cast<int>(DialogObject.size());
    NowCatInScennsIndex = ((NowCatInScennsIndex + step) % count + count) % count;
    if (CatButtonControl* cat = catOfBubble(DialogObject[static_cast<size_t>(NowCatInScennsIndex)]))
        CatClikc(cat->node());
}

void MainControl::destoryShowCat() {
    if (Node* preview = Showcat.get())
        scene().destroy(*preview);
    Showcat = NodeRef();
}

// EndTouch has to come first: it still needs the current cat and may put up a new preview through
// ChangeCatInfo, which destoryShowCat then removes. It also clears isTouch, without which update
// would start no page drags.
void MainControl::closeCatPanel() {
    if (isTouch)
        EndTouch();
    ChangeScreenCatLevel();
    destoryShowCat();
    if (Node* panel = catPanel())
        panel->setActive(false);
}

// A second press ends the stroking, so one button serves both ways. The arrows are hidden
// meanwhile, which keeps nowShowCatIndex on the stroked cat until EndTouch uses it.
void MainControl::StartTouch() {
    if (isTouch) {
        EndTouch();
        return;
    }
    for (const NodeRef& a : arrow)
        setActive(a, false);
    isTouch = true;
    setActive(Hand, true);
    if (AnweiButton.size() > 2)
        setText(AnweiButton[2].get() ? AnweiButton[2].get()->child("Text") : nullptr, "结束摸摸");
}

void MainControl::showTip(const char* thanks) {
    std::string_view player = service<KeyValueStore>().getString("PlayerName");
    std::string text = "谢谢" + (player.empty() ? std::string("主人") : std::string(player)) + thanks +
                       "\n可以通过滑块调整情绪强度哦！";
    if (Node* tip = SayTip.get())
        setText(tip->child("Text"), text);
    SayTipShow();
}

void MainControl::EndTouch() {
    if (Node* hand = Hand.get())
        hand->setWorldPosition({103.847f, -41.87f, 0});
    for (const NodeRef& a : arrow)
        setActive(a, true);
    LoveCanvasHide();
    service<Scheduler>().after(&node(), 2, [this] { LoveCanvasHide(); });
    showTip("的摸摸！");
    isTouch = false;
    setActive(Hand, false);
    if (AnweiButton.size() > 2)
        setText(AnweiButton[2].get() ? AnweiButton[2].get()->child("Text") : nullptr, "摸一摸");
    if (journal().stroke(nowShowCatIndex, service<LocalClock>().now()))
        ChangeCatInfo();
}

// The hearts and the thanks follow each message; the relieved picture comes only when comfort
// returns true. The text is read before the field is emptied.
void MainControl::AnweiPost() {
    Node* field = anweiInput.get();
    auto* input = field ? field->get<InputField>() : nullptr;
    std::string message = input ? input->text() : std::string();
    const bool first = journal().comfort(nowShowCatIndex, message, service<LocalClock>().now());
    if (input)
        input->setText("");
    if (first)
        ChangeCatInfo();
    LoveCanvasShow();
    service<Scheduler>().after(&node(), 1.5, [this] { LoveCanvasHide(); });
    service<Scheduler>().after(&node(), 3, [this] { LoveCanvasHide(); });
    showTip("的安慰！");
}

// The tip fades in over 0.5 s, begins to fade at 2.5 s and is gone at about 3.2 s.
void MainControl::SayTipShow() {
    showOverlay(SayTip, 1, 0.5);
    service<Scheduler>().after(&node(), 2.5, [this] { SayTipHide(); });
}

void MainControl::SayTipHide() {
    showOverlay(SayTip, 0, 0.7);
}

void MainControl::ChangeCatInfo() {
    destoryShowCat();
    const int j = nowShowCatIndex;
    const int s = journal().recordSprite(j);
    const bool festival = journal().recordType(j) == CatType::FestivalNegative;
    // For a festival cat the relieved picture stands one place before the sprite in the same set:
    // sprite 3 takes picture 2. Other cats keep their number and change the set. A result of -1
    // ends as the placeholder in pictureName.
    const std::string picture = pictureName(festival ? CatPicture{CatPicture::Set::Festival, s - 1}
                                                     : CatPicture{CatPicture::Set::NegativeRelieved, s});
    showPreview(picture);
    // The home-screen body takes the relieved picture where it is: a fresh body would be placed apart
    // from the old one and start at rest, and the cat would jump.
    if (Node* body = ChangingCat.get()) {
        if (auto* jelly = body->get<JellyBody>())
            jelly->setPicture(picture, pictureSize(picture) * kHomeBodyScale);
    }
    m_events.changed();
}

void MainControl::LoveShow() {
    Node* panel = catPanel();
    Node* pattern = LovePattern.get();
    if (!panel || !pattern)
        return;
    // The hearts start in the lower half of the panel at a random x and rise out over its top.
    const float halfWidth = screenWidth / 2;
    // The draw divided by its own upper end is a fraction of the screen's width, counted from the
    // left edge; on 900 pixels a quarter gives 225 - 450 = -225. canvasPerPixel then turns pixels
    // into canvas units.
    float x = service<Random>().rangeFloat(0, 410.9115f) / 410.9115f * screenWidth - halfWidth;
    Node& heart = scene().instantiate(*pattern, *panel);
    heart.setActive(true);
    Vec3 start = heart.localPosition();
    heart.setLocalPosition({x * canvasPerPixel(), start.y, 0});
    if (auto* fade = heart.get<FadeGroup>())
        service<Tweens>().fadeAlpha(*fade, 1, 0.5);
    // The x stays the same, so the heart rises straight up and ends 80 units above the top edge.
    // The rise takes 3 s, less than the 4 s after which LoveControl removes a heart.
    service<Tweens>().moveLocal(heart, {x * canvasPerPixel(), screenHeight * canvasPerPixel() / 2 + 80, 0},
                                3);
}

} // namespace purrnal
