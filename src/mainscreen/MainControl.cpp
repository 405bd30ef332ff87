#include "mainscreen/MainControl.h"

#include "journal/CatType.h"
#include "mainscreen/CatButtonControl.h"
#include "mainscreen/DialogContro.h"
#include "mainscreen/ScreenMetrics.h"
#include "platform/dates/LocalClock.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/device/DeviceInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace purrnal {

namespace {

void setText(const NodeRef& ref, const std::string& text) {
    if (Node* node = ref.get()) {
        if (auto* label = node->get<Text>())
            label->setText(text);
    }
}

void setActive(const NodeRef& ref, bool active) {
    if (Node* node = ref.get())
        node->setActive(active);
}

bool shownInHierarchy(const NodeRef& ref) {
    Node* node = ref.get();
    return node && node->activeInHierarchy();
}

// A cat of the home screen, reached as every walk over the cats does: bubble, then button.
CatButtonControl* catOfBubble(const NodeRef& bubble) {
    Node* b = bubble.get();
    auto* dialog = b ? b->get<DialogContro>() : nullptr;
    Node* button = dialog ? dialog->CatButton.get() : nullptr;
    return button ? button->get<CatButtonControl>() : nullptr;
}

} // namespace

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

Node* MainControl::page(int index) const {
    size_t entry = index < 0 ? 7 : 10;
    return entry < Canvasbackground.size() ? Canvasbackground[entry].get() : nullptr;
}

void MainControl::awake() {
    KeyValueStore& store = service<KeyValueStore>();
    if (!store.hasKey("CatTanTan"))
        store.setInt("CatTanTan", 1);
    screenColors = {Color::rgb8(47, 28, 32),   Color::rgb8(104, 68, 41),  Color::rgb8(142, 104, 67),
                    Color::rgb8(185, 144, 96), Color::rgb8(215, 172, 117), Color::rgb8(252, 207, 142)};
}

void MainControl::start() {
    KeyValueStore& store = service<KeyValueStore>();
    Notan = store.getInt("CatTanTan") == 0;
    Vec2 screen = service<DeviceInput>().screenSize();
    screenWidth = screen.x;
    screenHeight = screen.y;
    ChangeDate();
    wallsAndSizes();
    intcatSize();
    intiCatPosition();
    if (Node* album = page(-1)) {
        if (Node* noCat = album->child("NoCat"))
            noCat->setActive(store.getInt("AllCatNumber") == 0);
    }
    nowMainPage = 0;
    if (Node* album = page(-1))
        album->setLocalPosition({-withmovesize, album->localPosition().y, 0});
    if (Node* calendar = page(1))
        calendar->setLocalPosition({withmovesize, calendar->localPosition().y, 0});
    service<Scheduler>().after(&node(), 0.2, [this] { refreshBackground(); });
    if (store.getInt("Teach") != 1) {
        store.setInt("Teach", 1);
        for (size_t i = 0; i < 2 && i < teachObject.size(); ++i)
            setActive(teachObject[i], true);
        isteach = true;
    }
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

void MainControl::intcatSize() { catSize = {0.236244f, 0.2603287f, 0.3200103f, 0.3612426f, 0.3944299f}; }

void MainControl::intiCatPosition() {
    const float columns[] = {-9, -3, 3, 9};
    const float rows[] = {-21, -14.5f, -8.6f, -2.2f, 4.1f, 9.9f, 15.9f, 21.7f};
    catPoition.clear();
    for (float y : rows) {
        for (float x : columns)
            catPoition.push_back({x, y, 0});
    }
}

void MainControl::ChangeDate() {
    KeyValueStore& store = service<KeyValueStore>();
    DateTime today = service<LocalClock>().now();
    if (today.dayOfYear() != store.getInt("SaveDate")) {
        auto batch = store.batch();
        store.setInt("SaveDate", today.dayOfYear());
        store.setInt("Festival", 0);
        isChangeDate = true;
    }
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

void MainControl::update() {
    const DeviceState& device = service<DeviceInput>().state();
    gravity = {device.acceleration.x * 50, device.acceleration.y * 50};
    bool gentleFall = upDragCanvas.size() > 2 && shownInHierarchy(upDragCanvas[2]);
    service<PhysicsWorld>().setGravity(gentleFall ? Vec2{0, -2} : gravity);

    stepFrames(isShowingLove, nowindex, loveIndex, 0.3f, LoveAnimition, LoveCanvas);
    stepFrames(isShowingFestival, nowFestivalindex, festivalIndex, 0.2f, FestivalAnimition, FestivalCanvas);

    if (device.mouseButtonDown(0) && !isTouch && !anyDragBlockerShown() && !ispause) {
        isDraging = true;
        pointPosition = device.pointer;
    }
    if (device.mouseButtonDown(0))
        isTouchDown = true;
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
        if (Node* hand = Hand.get(); hand && isTouchDown && device.pointer.y > 0.705f * screenHeight) {
            float y = (device.pointer.y - screenHeight) * 0.84625f / screenHeight / 0.24525f * 2.67f - 41.87f;
            hand->setWorldPosition({103.847f, y, 0});
        }
    }
}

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
    if (Node* node = canvas.get()) {
        if (auto* image = node->get<Image>())
            image->picture = frames[static_cast<size_t>(frame)];
    }
}

void MainControl::moveLocalX(Node& node, float x) {
    Vec3 p = node.localPosition();
    service<Tweens>().moveLocal(node, {x, p.y, p.z}, 0.2);
}

void MainControl::followDrag() {
    const Vec2 pointer = service<DeviceInput>().state().pointer;
    const float half = 0.5f * withmovesize / screensize;
    Node* album = page(-1);
    Node* calendar = page(1);
    auto place = [](Node* n, float x) {
        if (n)
            n->setLocalPosition({x, n->localPosition().y, n->localPosition().z});
    };
    auto commit = [&] {
        pointPosition = pointer;
        isDraging = false;
        getpause();
    };
    float dx = pointer.x - pointPosition.x;
    float dy = pointer.y - pointPosition.y;
    if (nowMainPage == 0) {
        float threshold = screenHeight / 30;
        if (dy < -threshold || dy > threshold) {
            EmotionShow += dy < -threshold ? -1 : 1;
            getEmotionShowChange();
            return;
        }
    }
    if (dx > 50) {
        if (nowMainPage == 0) {
            float x = dx / screensize - withmovesize;
            place(album, x);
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
        if (nowMainPage == 1 && calendar) {
            calendar->setActive(true);
            float x = dx / screensize;
            place(calendar, x);
            if (x > half) {
                commit();
                moveLocalX(*calendar, withmovesize);
                getSceensMove(0);
            }
        }
    } else if (dx < -50) {
        if (nowMainPage == -1) {
            float x = dx / screensize;
            place(album, x);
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
            place(calendar, x);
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

void MainControl::getSceensMove(int index) {
    getpause();
    const float m = withmovesize;
    Node* album = page(-1);
    Node* calendar = page(1);
    auto placeX = [](Node* n, float x) {
        if (n)
            n->setLocalPosition({x, n->localPosition().y, n->localPosition().z});
    };
    auto hint = [&](size_t i) { return i < teachObject.size() ? teachObject[i] : NodeRef(); };
    if (index == -1) {
        if (album) {
            moveLocalX(*album, 0);
            album->setActive(true);
        }
        placeX(calendar, 2 * m);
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
        placeX(calendar, m);
        if (calendar)
            calendar->setActive(true);
        if (upDragCanvas.size() > 4)
            setActive(upDragCanvas[4], false);
    } else if (index == 1) {
        if (album) {
            moveLocalX(*album, -2 * m);
            album->setActive(false);
        }
        placeX(calendar, 0);
        if (calendar)
            calendar->setActive(true);
        if (isteach && shownInHierarchy(hint(1))) {
            setActive(hint(1), false);
            setActive(hint(2), true);
        }
    }
    nowMainPage = index;
}

void MainControl::getpause() {
    ispause = true;
    service<Scheduler>().after(&node(), 0.2, [this] { DontPause(); });
}

void MainControl::refreshBackground() {
    bibili = "不开心";
    int colour = 0;
    if (!DialogObject.empty()) {
        int positive = 0, negative = 0;
        for (const NodeRef& bubble : DialogObject) {
            if (auto* cat = catOfBubble(bubble))
                (isNegativeType(cat->type) ? negative : positive) += 1;
        }
        float x = negative >= 1 ? static_cast<float>(positive) / (static_cast<float>(negative) - 0.001f)
                                : static_cast<float>(positive) / 0.001f;
        const char* label = x < 1 ? "不开心" : x < 2 ? "1：1" : x < 3 ? "2：1" : x < 4 ? "3：1" : "超开心";
        colour = x < 1 ? 0 : x < 2 ? 1 : x < 3 ? 2 : x < 4 ? 3 : 5;
        setText(BILI, label);
        bibili = label;
    }
    KeyValueStore& store = service<KeyValueStore>();
    ChangeColor(store.getInt("BackgroundChange") == 1 ? colour : store.getInt("Background"));
}

void MainControl::ChangeColor(int index) {
    if (index < 0 || index >= static_cast<int>(screenColors.size()))
        return;
    Color colour = screenColors[static_cast<size_t>(index)];
    for (const NodeRef& entry : Canvasbackground) {
        if (Node* n = entry.get()) {
            if (auto* image = n->get<Image>())
                image->color = colour;
        }
    }
}

void MainControl::showOverlay(const NodeRef& overlay, float alpha, double seconds) {
    if (Node* n = overlay.get()) {
        if (auto* fade = n->get<FadeGroup>())
            service<Tweens>().fadeAlpha(*fade, alpha, seconds);
    }
}

void MainControl::LoveCanvasShow() {
    loveIndex = 0;
    if (Node* n = LoveCanvas.get(); n && !LoveAnimition.empty()) {
        if (auto* image = n->get<Image>())
            image->picture = LoveAnimition[0];
    }
    isShowingLove = true;
    showOverlay(LoveCanvas, 1, 0.7);
    nowindex = 0;
}

void MainControl::LoveCanvasHide() {
    loveIndex = 0;
    isShowingLove = false;
    showOverlay(LoveCanvas, 0, 0.5);
    showOverlay(LoveCanvas, 0, 1);
}

void MainControl::FestivalAnimationShow() {
    festivalIndex = 0;
    if (Node* n = FestivalCanvas.get(); n && !FestivalAnimition.empty()) {
        if (auto* image = n->get<Image>())
            image->picture = FestivalAnimition[0];
    }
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

void MainControl::ButtonDownPlay() {}

void MainControl::SaveNewCat(const std::string& catname, const std::string& Nickname, int level,
                             const std::string& type, int sprite, const std::string& think) {
    SavedCat saved{{catname, Nickname, level, type, sprite, think}, 0};
    saved.journalIndex = journal().append(saved.record, service<LocalClock>().now());
    service<Scheduler>().after(&node(), 0.2, [this] { refreshBackground(); });
    if (Node* album = page(-1)) {
        if (Node* noCat = album->child("NoCat"))
            noCat->setActive(false);
    }
    if (isFestivalType(type))
        FestivalAnimationShow();
    m_events.saved(saved);
}

void MainControl::SaveNowCat() {
    std::vector<int> placed;
    for (const NodeRef& bubble : DialogObject) {
        if (auto* cat = catOfBubble(bubble))
            placed.push_back(cat->CatIndex);
    }
    journal().compact(placed);
}

void MainControl::tutorialFilterStep() {
    if (nowMainPage == 0 && teachObject.size() > 3 && shownInHierarchy(teachObject[3])) {
        setActive(teachObject[0], false);
        setActive(teachObject[3], false);
        isteach = false;
    }
}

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
        if (Node* body = cat->myCat.get()) {
            if (auto* mesh = body->get<MeshRenderer>())
                mesh->color = dim ? Color{0, 0, 0, 0.5f} : Color{1, 1, 1, 1};
        }
        if (auto* control = cat->node().get<Button>())
            control->enabled = !dim;
    }
}

} // namespace purrnal
