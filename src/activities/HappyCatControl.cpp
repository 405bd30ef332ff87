/*
 * Drives the activity panel: a three-column grid of tiles built from the stored list, the dialogs
 * for making and editing an activity, the countdown of a run and the reward page at its end. The
 * tiles are the working copy of the list: single edits go to a tile and its store position, while
 * reordering, adding and deleting change the grid first and then rewrite the list from it. The
 * open activity is known by nowCatIndex, its position among the shown tiles. A run goes through
 * happyCatButtonDown, StartCountTime, update, CountDownFinsh, showReward and StarConfirm. A
 * pending mark and a draft in the store carry an unconfirmed reward over to the next start.
 */
#include "activities/HappyCatControl.h"

#include "activities/ActivityCatalogue.h"
#include "activities/ActivityList.h"
#include "activities/FittedText.h"
#include "activities/HappyCatItemControl.h"
#include "activities/MinutePicker.h"
#include "journal/CatType.h"
#include "mainscreen/MainControl.h"
#include "art/PictureSets.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Random.h"
#include "platform/time/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace purrnal {

namespace {

// The catalogue is handed out five entries at a time.
constexpr int kHandOutStep = 5;
constexpr double kTipSeconds = 2.5;
// A reflection is kept as a draft this long after the last keystroke.
constexpr double kDraftDelay = 2;
constexpr const char* kHappyNickname = "开心喵";
// One slow breath of the cat on the countdown, in and out.
constexpr double kBreathSeconds = 5;

// A reference that yields no node is passed over, so callers can name parts of the layout without
// checking them first.
void setActive(const NodeRef& ref, bool active) {
    if (Node* n = ref.get())
        n->setActive(active);
}

// Looks at the parents too: a page left active inside a closed panel does not count as shown.
bool shown(const NodeRef& ref) {
    Node* n = ref.get();
    return n && n->activeInHierarchy();
}

// A text on the node itself wins over one on its child "Text"; null when there is neither.
Text* textOf(Node* node) {
    if (!node)
        return nullptr;
    if (auto* t = node->get<Text>())
        return t;
    Node* label = node->child("Text");
    return label ? label->get<Text>() : nullptr;
}

void setText(Node* node, const std::string& text) {
    if (Text* t = textOf(node); t && t->text() != text)
        t->setText(text);
}

void setPicture(Node* node, const std::string& picture) {
    if (auto* image = node ? node->get<Image>() : nullptr)
        image->picture = picture;
}

Node* find(const NodeRef& ref, std::string_view path) {
    Node* n = ref.get();
    return n ? n->find(path) : nullptr;
}

InputField* fieldOf(Node* node) {
    return node ? node->get<InputField>() : nullptr;
}

void play(const NodeRef& sound) {
    if (Node* n = sound.get())
        if (auto* source = n->get<AudioSource>())
            source->play();
}

std::string timeCaption(int minutes) {
    return "预计时间：" + std::to_string(minutes) + "分钟";
}

// "{0:D2}:{1:D2}" of the whole minutes and seconds left.
std::string countdownText(float seconds) {
    // The cast drops the fraction and the clamp turns a negative rest into 00:00. Minutes are not
    // folded into hours, so 5400 seconds give 90:00.
    int t = std::max(0, static_cast<int>(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
    return text;
}

} // namespace

MainControl* HappyCatControl::mainControl() const {
    return MainControl::of(scene());
}

std::string HappyCatControl::iconPicture(int icon) const {
    // An index outside the set, such as the -1 passed for an activity marked missing, gives the
    // placeholder instead of reading out of bounds.
    if (icon < 0 || icon >= static_cast<int>(catsIcon.size()))
        return std::string(pictures::Placeholder);
    return catsIcon[static_cast<size_t>(icon)];
}

void HappyCatControl::start() {
    intiHappyCat();
}

// --- The list --------------------------------------------------------------------------------------------

void HappyCatControl::intiHappyCat() {
    ActivityList list(service<KeyValueStore>());
    // The first entries go in before the tiles are built, so the refresh below already shows them.
    if (list.neverSetUp())
        list.handOut(kHandOutStep);
    showMoreButton();
    refreshHappyCat();
    // Has to follow the refresh, because it looks the waiting activity up among the tiles.
    reopenPendingReward();
}

void HappyCatControl::showMoreButton() {
    ActivityList list(service<KeyValueStore>());
    // Compares the number handed out, not the length of the list, so activities the user adds or
    // deletes do not affect the button.
    setActive(moreCatButton, list.handedOut() < static_cast<int>(activityCatalogue().size()));
}

// Collects the tiles in sibling order, which is the order of the list. Inactive children are left
// out, so a tile hidden before its removal drops out of the count at once. The pointers hold only
// until the grid is next rebuilt.
std::vector<HappyCatItemControl*> HappyCatControl::tiles() const {
    std::vector<HappyCatItemControl*> out;
    Node* grid = CatItemCanvas.get();
    if (!grid)
        return out;
    out.reserve(grid->childCount());
    for (size_t i = 0; i < grid->childCount(); ++i) {
        Node& child = grid->childAt(i);
        if (auto* tile = child.get<HappyCatItemControl>(); tile && child.activeSelf())
            out.push_back(tile);
    }
    return out;
}

// Gives -1 for a tile that is not among the shown ones; tileAt answers that position with null.
int HappyCatControl::positionOf(const HappyCatItemControl& tile) const {
    std::vector<HappyCatItemControl*> all = tiles();
    auto it = std::find(all.begin(), all.end(), &tile);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

HappyCatItemControl* HappyCatControl::tileAt(int position) const {
    std::vector<HappyCatItemControl*> all = tiles();
    return position >= 0 && position < static_cast<int>(all.size()) ? all[static_cast<size_t>(position)]
                                                                    : nullptr;
}

void HappyCatControl::clearTiles() {
    for (HappyCatItemControl* tile : tiles()) {
        // Hidden before it is destroyed, because tiles() skips inactive nodes: an old tile still
        // among the grid's children is then not counted with the new ones.
        tile->node().setActive(false);
        scene().destroy(tile->node());
    }
}

void HappyCatControl::wireTile(Node& tile) {
    // The handlers hold a reference and look the item up at each click, so a click that comes
    // after the tile is gone does nothing.
    NodeRef self = &tile;
    auto wire = [&](Node* control, void (HappyCatItemControl::*operation)()) {
        if (auto* button = control ? control->get<Button>() : nullptr)
            button->onClick = [self, operation] {
                if (Node* t = self.get())
                    if (auto* item = t->get<HappyCatItemControl>())
                        (item->*operation)();
            };
    };
    wire(&tile, &HappyCatItemControl::HappyButtonDown);
    Node* background = tile.child("background");
    if (!background)
        return;
    wire(background->child("up"), &HappyCatItemControl::up);
    wire(background->child("down"), &HappyCatItemControl::down);
    wire(background->child("left"), &HappyCatItemControl::left);
    wire(background->child("right"), &HappyCatItemControl::right);
}

// Rebuilds the grid from nothing: the old tiles go, each activity gets its own copy of the
// pattern, and howmayNew is counted afresh while they load. Tile pointers taken before the call
// must not be used after it.
void HappyCatControl::showActivities(std::vector<Activity> activities) {
    howmayNew = 0;
    clearTiles();
    Node* grid = CatItemCanvas.get();
    Node* pattern = CatItemPattern.get();
    if (!grid || !pattern)
        return;
    int damaged = 0;
    for (Activity& activity : activities) {
        Node& tile = scene().instantiate(*pattern, *grid);
        tile.setActive(true);
        wireTile(tile);
        auto* item = tile.get<HappyCatItemControl>();
        if (!item)
            continue;
        // Has to be tested before load takes the activity by move.
        if (activity.missing || activity.icon < 0 || activity.icon >= static_cast<int>(catsIcon.size()))
            ++damaged;
        item->load(std::move(activity));
        // An isnew of 0 marks an activity not finished yet; CountDownFinsh sets it to 1.
        if (item->isnew == 0)
            ++howmayNew;
        item->getStatue();
    }
    // Reported once per control, since the grid is rebuilt after each save of the list and would
    // repeat the message.
    if (damaged > 0 && !m_damageLogged) {
        m_damageLogged = true;
        std::fprintf(stderr,
                     "purrnal: the activity list has %d damaged entr%s (no name or a picture outside the "
                     "set); %s shown with a placeholder picture\n",
                     damaged, damaged == 1 ? "y" : "ies", damaged == 1 ? "it is" : "they are");
    }
    layoutTiles(false);
}

// Places each tile by its index, in three columns centred on x 0 and in rows going down from the
// top edge of the view. With glide the tiles move to their places, which suits a reorder; a fresh
// grid is set at once.
void HappyCatControl::layoutTiles(bool glide) {
    Node* view = CatItemScroll.get();
    auto* scroll = view ? view->get<ScrollView>() : nullptr;
    const UiRect* rect = view ? view->get<UiRect>() : nullptr;
    const float viewHeight = rect ? rect->size().y : 0;
    const float pad = tileGap;
    std::vector<HappyCatItemControl*> all = tiles();
    for (size_t i = 0; i < all.size(); ++i) {
        // Index 4 gives row 1 and column 1, the middle of the second row; its x is 0 because the
        // column is counted from the middle one.
        const int row = static_cast<int>(i) / 3, column = static_cast<int>(i) % 3;
        Vec3 at{(column - 1) * (tileSize.x + tileGap),
                viewHeight / 2 - pad - tileSize.y / 2 - row * (tileSize.y + tileGap), 0};
        Node& tile = all[i]->node();
        if (glide)
            service<Tweens>().moveLocal(tile, at, 0.15, Ease::OutQuad);
        else
            tile.setLocalPosition(at);
    }
    // Rounds up: 7 tiles give (7 + 2) / 3 = 3 rows. Every row brings one gap with it, and pad adds
    // the one left over at the edge.
    const int rows = (static_cast<int>(all.size()) + 2) / 3;
    if (scroll)
        scroll->setContentHeight(rows * (tileSize.y + tileGap) + pad);
}

void HappyCatControl::refreshHappyCat() {
    showActivities(ActivityList(service<KeyValueStore>()).readAll());
}

void HappyCatControl::getMoreCat() {
    ButtonDownPlay();
    // Leaving arrange mode stores the order on screen. Without it the refresh below would rebuild
    // the tiles from the store and lose the moves.
    if (isEditor)
        isEditorButtonDown();
    refreshHappyCat();
    // New entries are held back while an activity is still unfinished, and a tip shows instead.
    // The user's own activities count as well, since they start with isnew 0.
    if (howmayNew > 0) {
        setActive(moreCatTip, true);
        // A second press starts the tip's time again; the first timer would otherwise hide it too
        // early.
        service<Scheduler>().cancel(m_tipHide);
        m_tipHide =
            service<Scheduler>().after(&node(), kTipSeconds, [this] { setActive(moreCatTip, false); });
        return;
    }
    ActivityList(service<KeyValueStore>()).handOut(kHandOutStep);
    refreshHappyCat();
    showMoreButton();
    // The new activities are at the end of the list: show them.
    if (Node* view = CatItemScroll.get())
        if (auto* scroll = view->get<ScrollView>())
            scroll->setScroll(scroll->maxScroll());
}

// Switches arrange mode on or off. moveTile changes only the grid, so the new order reaches the
// store when the mode is left, in one write for all moves.
void HappyCatControl::isEditorButtonDown() {
    isEditor = !isEditor;
    for (HappyCatItemControl* tile : tiles())
        tile->showArrows(isEditor);
    setText(editorButton.get(), isEditor ? "完成" : "整理");
    setActive(editorHint, isEditor);
    if (!isEditor)
        SaveHappyCatBySceenInfo();
}

void HappyCatControl::moveTile(HappyCatItemControl& tile, int to) {
    std::vector<HappyCatItemControl*> all = tiles();
    // A target beyond either end is ignored, so a move off the edge of the grid changes nothing.
    if (to < 0 || to >= static_cast<int>(all.size()))
        return;
    // Positions count shown tiles; a tile hidden for removal may still sit among the grid's children.
    tile.node().setSiblingIndex(all[static_cast<size_t>(to)]->node().siblingIndex());
    layoutTiles(true);
}

// Writes the shown tiles back as the list, in sibling order. The refresh then replaces every tile,
// so a caller must not touch a tile pointer it took before this call.
void HappyCatControl::SaveHappyCatBySceenInfo() {
    std::vector<Activity> activities;
    for (HappyCatItemControl* tile : tiles())
        activities.push_back(tile->activity());
    ActivityList(service<KeyValueStore>()).writeAll(activities);
    refreshHappyCat();
}

void HappyCatControl::closeActivityPanel() {
    ButtonDownPlay();
    // Leaving arrange mode here stores the moves before the panel goes away.
    if (isEditor)
        isEditorButtonDown();
    node().setActive(false);
}

void HappyCatControl::ButtonDownPlay() {
    play(buttonDown);
}

// --- The user's own activities ---------------------------------------------------------------------------

void HappyCatControl::openNewActivityDialog() {
    ButtonDownPlay();
    if (isEditor)
        isEditorButtonDown();
    FreshNewTime();
    setActive(AddCustomCat, true);
}

void HappyCatControl::closeNewActivityDialog() {
    ButtonDownPlay();
    setActive(TimeEditorCanvas2, false);
    setActive(AddCustomCat, false);
}

void HappyCatControl::FreshNewTime() {
    // The wheel of an activity closed a moment ago must not set the minutes of the new one.
    service<Scheduler>().cancel(m_changeTime);
    newTime = 1;
    if (InputField* name = fieldOf(find(AddCustomCat, "CatBackground/Name/InputField")))
        name->setText("", Notify::No);
    if (InputField* introduce = fieldOf(find(AddCustomCat, "Introduce/InputField")))
        introduce->setText("", Notify::No);
    // The dialog shows what a confirm will store: one minute, on the picker too.
    if (MinutePicker* picker = pickerOf(TimeEditorCanvas2); picker && picker->selectedCell() != 0) {
        picker->selectCell(0);
        // Cells count from 0 and minutes from 1, so cell 0 is one minute. Set again after the
        // wheel was moved, so the value holds whatever the selection did to it.
        newTime = 1;
    }
    setText(find(AddCustomCat, "Time"), timeCaption(newTime));
    // A random picture to begin with; CustomCatSpriteButtonDown replaces it when the user picks
    // one.
    customCatsprite = service<Random>().range(41, 50);
    setPicture(find(AddCustomCat, "CatBackground/CatIcon"), iconPicture(customCatsprite));
}

void HappyCatControl::CustomCatSpriteButtonDown(int index) {
    if (index < 0 || index >= static_cast<int>(catsIcon.size()))
        return;
    ButtonDownPlay();
    customCatsprite = index;
    setPicture(find(AddCustomCat, "CatBackground/CatIcon"), iconPicture(index));
}

void HappyCatControl::CatTimeChangeSave2() {
    ButtonDownPlay();
    // Only the caption changes here. The minutes are already in newTime, which newCustomCat reads
    // on confirm.
    setText(find(AddCustomCat, "Time"), timeCaption(newTime));
    setActive(TimeEditorCanvas2, false);
}

void HappyCatControl::newCustomCat() {
    Node* grid = CatItemCanvas.get();
    Node* pattern = CatItemPattern.get();
    if (!grid || !pattern)
        return;
    ButtonDownPlay();
    // This tile only carries the input into the save below, which reads it with the others and
    // then rebuilds the grid. That is why its buttons are not wired here.
    Node& tile = scene().instantiate(*pattern, *grid);
    tile.setActive(true);
    // First among its siblings means position 0 in the list; the save moves every other activity
    // one position on.
    tile.setSiblingIndex(0);
    if (auto* item = tile.get<HappyCatItemControl>()) {
        std::string name = fieldText(find(AddCustomCat, "CatBackground/Name/InputField"));
        std::string introduce = fieldText(find(AddCustomCat, "Introduce/InputField"));
        item->name = name.empty() ? "未命名" : name;
        item->introduce = introduce.empty() ? "未写描述" : introduce;
        item->miniues = newTime;
        item->icon = customCatsprite;
        item->isCustom = 1;
        item->isnew = 0;
        item->getStatue();
    }
    SaveHappyCatBySceenInfo();
    setActive(TimeEditorCanvas2, false);
    setActive(AddCustomCat, false);
    if (Node* view = CatItemScroll.get())
        if (auto* scroll = view->get<ScrollView>())
            scroll->setScroll(0);
}

// The new name goes to the open page, the reward page, the tile and the store, because none of
// them is reloaded here. StarConfirm later takes the cat's name from the tile.
void HappyCatControl::Changename() {
    HappyCatItemControl* tile = tileAt(nowCatIndex);
    if (!tile)
        return;
    ButtonDownPlay();
    std::string name = fieldText(UseNameInput.get());
    showFitted(find(UseCatCanvas, "CatBackground/Name"), name, 2);
    showFitted(find(GetNewCatCanvas, "CatBackground/Name"), name);
    tile->name = name;
    ActivityList(service<KeyValueStore>()).setName(nowCatIndex, name);
    tile->getStatue();
}

void HappyCatControl::ChangeIntroduce() {
    HappyCatItemControl* tile = tileAt(nowCatIndex);
    if (!tile)
        return;
    ButtonDownPlay();
    std::string introduce = fieldText(UseIntroduceInput.get());
    showFitted(find(UseCatCanvas, "Introduce"), introduce, 3);
    tile->introduce = introduce;
    ActivityList(service<KeyValueStore>()).setIntroduce(nowCatIndex, introduce);
    tile->getStatue();
}

void HappyCatControl::ChangeIcon(int index) {
    HappyCatItemControl* tile = tileAt(nowCatIndex);
    if (!tile || index < 0 || index >= static_cast<int>(catsIcon.size()))
        return;
    ButtonDownPlay();
    setPicture(find(UseCatCanvas, "CatBackground/CatIcon"), iconPicture(index));
    // The reward page needs the new picture too: StarConfirm finds the sprite number by comparing
    // that page's picture with catsIcon.
    setPicture(find(GetNewCatCanvas, "CatBackground/CatIcon"), iconPicture(index));
    tile->icon = index;
    // While missing is set, the open page and the countdown show the placeholder whatever the icon
    // is, so picking a picture has to clear it.
    tile->missing = false;
    ActivityList(service<KeyValueStore>()).setIcon(nowCatIndex, index);
    tile->getStatue();
}

void HappyCatControl::openDeleteActivity() {
    ButtonDownPlay();
    setActive(DeleteConfirm, true);
}

void HappyCatControl::closeDeleteActivity() {
    ButtonDownPlay();
    setActive(DeleteConfirm, false);
}

void HappyCatControl::DeleteCustomCat() {
    HappyCatItemControl* tile = tileAt(nowCatIndex);
    setActive(DeleteConfirm, false);
    // Built-in activities cannot be deleted. The question is closed before this test, so it goes
    // away in either case.
    if (!tile || tile->isCustom != 1)
        return;
    ButtonDownPlay();
    tile->node().setActive(false);
    scene().destroy(tile->node());
    // The hidden tile no longer counts among the tiles, so the list can be rewritten at once.
    SaveHappyCatBySceenInfo();
    setActive(UseCatCanvas, false);
}

// --- The open activity and its countdown -----------------------------------------------------------------

MinutePicker* HappyCatControl::pickerOf(const NodeRef& canvas) const {
    Node* picker = find(canvas, "TimePicker");
    return picker ? picker->get<MinutePicker>() : nullptr;
}

// A missing field reads as empty text, so callers need no check of their own.
std::string HappyCatControl::fieldText(Node* field) const {
    InputField* f = fieldOf(field);
    return f ? f->text() : std::string();
}

// Opens a tile's activity and fills the reward page along with the activity page, so that the end
// of a run only has to show it. reopenPendingReward relies on this as well.
void HappyCatControl::happyCatButtonDown(Node& button) {
    auto* tile = button.get<HappyCatItemControl>();
    if (!tile)
        return;
    ButtonDownPlay();
    showPage(UseCatCanvas);
    const std::string picture = iconPicture(tile->missing ? -1 : tile->icon);
    setPicture(find(UseCatCanvas, "CatBackground/CatIcon"), picture);
    showFitted(find(UseCatCanvas, "CatBackground/Name"), tile->name, 2);
    showFitted(find(UseCatCanvas, "Introduce"), tile->introduce, 3);
    setText(find(UseCatCanvas, "Time"), timeCaption(tile->miniues));
    // The wheel's cells count from 0: 25 minutes are cell 24.
    miniue = tile->miniues - 1;
    // Keeps a single timer when activities are opened in quick succession; the one started next
    // sets the wheel half a second later from miniue.
    service<Scheduler>().cancel(m_changeTime);
    m_changeTime = service<Scheduler>().after(&node(), 0.5, [this] { changeTime(); });
    // Edits, countdown and rating all reach the tile and the store through this position, so it is
    // taken from the grid at the moment of opening.
    nowCatIndex = positionOf(*tile);
    // In seconds: 25 minutes give 1500, shown as 25:00.
    totalTime = static_cast<float>(tile->miniues) * 60;
    refreshCountDown();
    setPicture(find(GetNewCatCanvas, "CatBackground/CatIcon"), picture);
    showFitted(find(GetNewCatCanvas, "CatBackground/Name"), tile->name);
    if (Node* badge = find(GetNewCatCanvas, "CatBackground/new"))
        badge->setActive(tile->isnew == 0);
    // The edit controls show only for the user's own activities, and the input fields below are
    // filled only for those.
    for (const NodeRef& control : canChange)
        setActive(control, tile->isCustom == 1);
    if (tile->isCustom == 1) {
        if (InputField* name = fieldOf(UseNameInput.get()))
            name->setText(tile->name, Notify::No);
        if (InputField* introduce = fieldOf(UseIntroduceInput.get()))
            introduce->setText(tile->introduce, Notify::No);
    }
    // A question or picker left open for another activity must not stay over this one.
    setActive(DeleteConfirm, false);
    setActive(TimeEditorCanvas, false);
}

void HappyCatControl::changeTime() {
    if (MinutePicker* picker = pickerOf(TimeEditorCanvas))
        picker->selectCell(miniue);
}

void HappyCatControl::showPicker(const NodeRef& canvas) {
    ButtonDownPlay();
    setActive(canvas, true);
    // Confirming without a turn of the wheel keeps what the wheel shows, whoever set `newTime` last.
    if (MinutePicker* picker = pickerOf(canvas))
        newTime = picker->selectedCell() + 1;
}

void HappyCatControl::TimeEditorButtonDown() {
    showPicker(TimeEditorCanvas);
}

void HappyCatControl::TimeEditorButtonDown2() {
    showPicker(TimeEditorCanvas2);
}

void HappyCatControl::CatTimeChangeSave() {
    ButtonDownPlay();
    setActive(TimeEditorCanvas, false);
    HappyCatItemControl* tile = tileAt(nowCatIndex);
    if (!tile)
        return;
    ActivityList(service<KeyValueStore>()).setMinutes(nowCatIndex, newTime);
    setText(find(UseCatCanvas, "Time"), timeCaption(newTime));
    tile->miniues = newTime;
    tile->getStatue();
    // The run length follows the new minutes at once, so StartCountTime needs no reopening of the
    // activity.
    totalTime = static_cast<float>(newTime) * 60;
    refreshCountDown();
}

void HappyCatControl::showPage(const NodeRef& page) {
    Node* shownPage = page.get();
    if (!shownPage)
        return;
    // A page inside the panel wears the panel's interface colour.
    if (auto* image = shownPage->get<Image>())
        if (auto* own = node().get<Image>())
            image->color = own->color;
    shownPage->setActive(true);
}

void HappyCatControl::refreshCountDown() {
    setText(CountDownText.get(), countdownText(totalTime));
}

void HappyCatControl::StartCountTime() {
    ButtonDownPlay();
    // From here on update takes the time down. totalTime already holds the length, set by
    // happyCatButtonDown, CatTimeChangeSave or CancelCountDown.
    isCountDown = true;
    showPage(CountDownCanvas);
    // A run after a cancelled one starts from the full time on screen too.
    refreshCountDown();
    if (HappyCatItemControl* tile = tileAt(nowCatIndex)) {
        setPicture(find(CountDownCanvas, "Disc/CatIcon"), iconPicture(tile->missing ? -1 : tile->icon));
        showFitted(find(CountDownCanvas, "Name"), tile->name);
    }
}

void HappyCatControl::CancelCountDown() {
    ButtonDownPlay();
    isCountDown = false;
    // Puts the full length back for the next start, since update has been taking seconds off
    // totalTime.
    if (HappyCatItemControl* tile = tileAt(nowCatIndex))
        totalTime = static_cast<float>(tile->miniues) * 60;
    setActive(CountDownCanvas, false);
}

void HappyCatControl::update() {
    if (!isCountDown)
        return;
    // The cat breathes slowly while the time runs: a picture's scale only, no text is laid out again.
    if (Node* cat = find(CountDownCanvas, "Disc/CatIcon")) {
        // The sine repeats every kBreathSeconds and keeps the scale between 0.965 and 1.035; a
        // quarter of the way in, at 1.25 seconds, it is at its largest.
        const double t = service<FrameClock>().time();
        cat->setScale(1 + 0.035f * static_cast<float>(std::sin(t * 2 * std::numbers::pi / kBreathSeconds)));
    }
    if (totalTime > 0) {
        intervalTime -= service<FrameClock>().deltaTime();
        // Sixty frame steps of 1/60 s need not add up to exactly one second in floats.
        if (intervalTime <= 1e-4f) {
            // intervalTime is what remains of the current second. Adding 1 instead of setting it
            // to 1 carries an overshoot on: -0.01 becomes 0.99. After a frame longer than a
            // second, the following frames take off the rest, one second each.
            intervalTime += 1;
            totalTime -= 1;
            refreshCountDown();
        }
    }
    // Tested apart from the step above, because onPause and appoutTime can also bring totalTime to
    // zero or below; the run then ends in the next update.
    if (totalTime <= 0) {
        // Cleared before the finish, so that the next frame does not end the same run again.
        isCountDown = false;
        intervalTime = 1;
        CountDownFinsh();
    }
}

// Takes the time spent away off a running countdown, in whole seconds of the startup clock: paused
// at 100 and resumed at 160 removes 60. The draft is written on pausing, since the app may not
// come back.
void HappyCatControl::onPause(bool paused) {
    const int clock = static_cast<int>(service<FrameClock>().realTimeSinceStartup());
    if (paused) {
        startHTtime = clock;
        saveDraft();
        return;
    }
    gameHTtime = clock - startHTtime;
    if (isCountDown)
        totalTime -= static_cast<float>(gameHTtime);
    gameHTtime = 0;
}

void HappyCatControl::appoutTime(int seconds) {
    if (isCountDown)
        totalTime -= static_cast<float>(seconds);
}

void HappyCatControl::CountDownFinsh() {
    setActive(CountDownCanvas, false);
    play(miao);
    // The run is marked finished in tile and store before any rating, so it counts even when the
    // reward is never confirmed.
    if (HappyCatItemControl* tile = tileAt(nowCatIndex)) {
        tile->isnew = 1;
        tile->getStatue();
        ActivityList(service<KeyValueStore>()).setFinished(nowCatIndex);
    }
    // The cat is earned: it waits for the next opening of the panel should the app end before the confirm.
    service<KeyValueStore>().setInt(kPendingKey, nowCatIndex + 1);
    showReward();
}

void HappyCatControl::showReward() {
    setActive(GetNewCatCanvas, true);
    // The draft fills happycatThink as well as the field, because StarConfirm hands over
    // happycatThink and does not read the field.
    std::string draft(service<KeyValueStore>().getString(kDraftKey));
    if (InputField* think = fieldOf(find(GetNewCatCanvas, "ThinkCanvas/InputField")))
        think->setText(draft, Notify::No);
    happycatThink = draft;
    setActive(SaveError, false);
    showStars(star);
}

void HappyCatControl::reopenPendingReward() {
    // The mark holds the position plus one, so that 0 can mean nothing is waiting: a stored 3 is
    // position 2, while 0 becomes -1, for which tileAt gives null.
    const int pending = service<KeyValueStore>().getInt(kPendingKey) - 1;
    HappyCatItemControl* tile = tileAt(pending);
    if (!tile)
        return;
    // Comes first because it sets nowCatIndex and puts the name and picture on the reward page.
    happyCatButtonDown(tile->node());
    showReward();
}

// --- The reward --------------------------------------------------------------------------------------------

void HappyCatControl::showStars(int number) {
    // Keeps star within 0..5, since StarConfirm passes it on as the rating.
    star = std::clamp(number, 0, 5);
    if (starssprite.size() < 2)
        return;
    // With star at 3, the images at 0, 1 and 2 take picture 1 and the later ones picture 0.
    for (size_t i = 0; i < StarImages.size(); ++i)
        setPicture(StarImages[i].get(), starssprite[static_cast<int>(i) < star ? 1 : 0]);
}

void HappyCatControl::HappyCatPostThink() {
    happycatThink = fieldText(find(GetNewCatCanvas, "ThinkCanvas/InputField"));
    saveDraft();
}

void HappyCatControl::reflectionChanged() {
    // Each change starts the wait again, so a burst of typing ends in one store write.
    service<Scheduler>().cancel(m_draftSave);
    m_draftSave = service<Scheduler>().after(&node(), kDraftDelay, [this] { saveDraft(); });
}

void HappyCatControl::saveDraft() {
    // A pause can come while the reward page is closed; without this test the hidden field's text
    // would replace the stored draft.
    if (!shown(GetNewCatCanvas))
        return;
    // This save covers what a waiting timer would have written.
    service<Scheduler>().cancel(m_draftSave);
    std::string text = fieldText(find(GetNewCatCanvas, "ThinkCanvas/InputField"));
    KeyValueStore& store = service<KeyValueStore>();
    if (store.getString(kDraftKey) != text)
        store.setString(kDraftKey, text);
}

// Stores the earned cat, then the rating, and only then clears the draft and the pending mark and
// closes the pages. Until SaveNewCat succeeds the mark stays, so a reward cut short by the app's
// end is offered again at the next start.
void HappyCatControl::StarConfirm() {
    MainControl* main = mainControl();
    if (!main)
        return;
    ButtonDownPlay();
    const std::string picture = [&] {
        Node* icon = find(GetNewCatCanvas, "CatBackground/CatIcon");
        auto* image = icon ? icon->get<Image>() : nullptr;
        return image ? image->picture : std::string();
    }();
    int sprite = 0;
    // Turns the picture on the page back into its index. The search runs from the end, so the
    // highest index wins when a picture appears twice; without a match the sprite stays 0.
    for (int i = static_cast<int>(catsIcon.size()) - 1; i >= 0; --i) {
        if (catsIcon[static_cast<size_t>(i)] == picture) {
            sprite = i;
            break;
        }
    }
    // The cat takes the open activity's whole name; the view may show it cut to its box.
    HappyCatItemControl* open = tileAt(nowCatIndex);
    Text* shownName = textOf(find(UseCatCanvas, "CatBackground/Name"));
    const std::string name = open ? open->name : shownName ? shownName->text() : std::string();
    // The level is at least 1: 0 and 1 stars both give 1, 4 stars give 4. The rating below still
    // receives star itself.
    const int level = star >= 2 ? star : 1;
    // The rating counts only once the cat is stored; a failed save keeps the stars and the reflection.
    if (!main->SaveNewCat(name, kHappyNickname, level, std::string(CatType::Happy), sprite, happycatThink)) {
        setActive(SaveError, true);
        setText(SaveError.get(), main->lastSaveError());
        saveDraft();
        return;
    }
    ActivityList list(service<KeyValueStore>());
    list.rate(nowCatIndex, star);
    if (HappyCatItemControl* tile = tileAt(nowCatIndex)) {
        // Read back from the store, because rate works out the new average and count there and the
        // tile has to show the same numbers.
        Activity stored = list.read(nowCatIndex);
        tile->stars = stored.stars;
        tile->starTime = stored.ratings;
        tile->getStatue();
    }
    // A timer still waiting must not write the draft again once it is cleared.
    service<Scheduler>().cancel(m_draftSave);
    service<KeyValueStore>().setString(kDraftKey, "");
    service<KeyValueStore>().setInt(kPendingKey, 0);
    happycatThink.clear();
    if (InputField* think = fieldOf(find(GetNewCatCanvas, "ThinkCanvas/InputField")))
        think->setText("", Notify::No);
    setActive(GetNewCatCanvas, false);
    setActive(UseCatCanvas, false);
    node().setActive(false);
    celebrateOnHome();
}

void HappyCatControl::celebrateOnHome() {
    MainControl* main = mainControl();
    if (!main)
        return;
    main->LoveCanvasShow();
    NodeRef canvas = &main->node();
    // Tied to the main node, as StarConfirm has just switched this panel off. The callback looks
    // the control up again through the reference, so nothing happens when it is gone after 1.4
    // seconds.
    service<Scheduler>().after(canvas, 1.4, [canvas] {
        if (Node* c = canvas.get())
            if (auto* home = c->get<MainControl>())
                home->LoveCanvasHide();
    });
}

void HappyCatControl::closeActivity() {
    ButtonDownPlay();
    // The delayed setting of the wheel belongs to the activity being closed, so it is dropped with
    // it.
    service<Scheduler>().cancel(m_changeTime);
    setActive(TimeEditorCanvas, false);
    setActive(DeleteConfirm, false);
    setActive(UseCatCanvas, false);
}

} // namespace purrnal
