/*
 * Shows the journal's cats page by page in a fixed set of slots, with a mood filter, a search by
 * days and levels, and a detail page that can delete a cat. There are two ways to a page:
 * freshCat() walks the journal itself, while pickCats() scans it once into index lists that
 * getPickCatByPage() then cuts into pages. Both hand record numbers to fillSlots(), which leaves
 * the number in the slot for ShowCatButtonDown(). page, pickType and isPicking are shared by all
 * of this, and a freshCat() ends a search shortly afterwards through a delayed reset. The detail
 * page works on nowCatIndex, so a cat must be opened before its tabs or its deletion are used.
 */
#include "album/MemorCanvas.h"

#include "album/ScrollingText.h"
#include "calendar/CalendarChangeTimeControl.h"
#include "journal/CatJournal.h"
#include "journal/CatType.h"
#include "mainscreen/CatButtonControl.h"
#include "mainscreen/MainControl.h"
#include "platform/art/PictureCatalogue.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocalClock.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace purrnal {

namespace {

using JournalKey = std::string (*)(std::string_view, int);
constexpr JournalKey key = &CatJournal::key;
using Field = CatJournal::Field;

void setText(Node* node, const std::string& text) {
    if (auto* label = node ? node->get<Text>() : nullptr)
        label->setText(text);
}

void setActive(Node* node, bool active) {
    if (node)
        node->setActive(active);
}

Slider* sliderOf(const NodeRef& ref) {
    Node* node = ref.get();
    return node ? node->get<Slider>() : nullptr;
}

// Whole numbers only, with an optional sign and surrounding blanks; a value beyond int saturates, so a
// page number of any size still clamps to the last page.
std::optional<long long> parseWholeNumber(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Blank text or a sign alone is not a number.
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Capping at every digit keeps the next multiplication within range: the value is at most
        // 10^12, so ten times it plus 9 still fits a long long.
        value = std::min<long long>(value * 10 + (c - '0'), 1'000'000'000'000LL);
    }
    return negative ? -value : value;
}

// Rounds up, so a partly filled page counts: SlotCount + 1 cats need 2 pages, and 0 cats give 0
// pages. Callers that need at least one page apply that minimum themselves.
int pagesFor(long long count) {
    return static_cast<int>(
        std::ceil(static_cast<float>(count) / static_cast<float>(MemorCanvas::SlotCount)));
}

} // namespace

void MemorCanvas::preloadJournal() {
    // A walk past page 1 or a search reads these keys for many records; one range read each keeps every
    // later walk in memory, while the store stays the only copy of the journal. Page 1 alone, the usual
    // first look, needs a dozen records and does not pay for it.
    if (m_preloaded)
        return;
    m_preloaded = true;
    KeyValueStore& s = store();
    using F = CatJournal::Field;
    for (std::string_view prefix :
         {CatJournal::DeletedPrefix, CatJournal::keysOf(F::Type).record, CatJournal::keysOf(F::Name).record,
          CatJournal::keysOf(F::Sprite).record, CatJournal::keysOf(F::Time).record,
          CatJournal::keysOf(F::Level).record, CatJournal::ComfortedPrefix})
        s.preload(prefix);
}

// Subscribes to the journal's events and draws the first page. The handlers hold a NodeRef and
// look the album up again on each event instead of keeping `this`, so an event that comes after
// the node is gone finds nothing and does nothing.
void MemorCanvas::start() {
    if (MainControl* main = mainControl()) {
        NodeRef self = &node();
        main->journalEvents().onSaved(self, [self](const SavedCat&) {
            if (Node* n = self.get()) {
                if (auto* album = n->get<MemorCanvas>()) {
                    album->refushNumber();
                    album->freshCat();
                }
            }
        });
        main->journalEvents().onChanged(self, [self] {
            if (Node* n = self.get()) {
                if (auto* album = n->get<MemorCanvas>())
                    album->freshCat();
            }
        });
    }
    refushNumber();
    freshCat();
}

KeyValueStore& MemorCanvas::store() const {
    return service<KeyValueStore>();
}

int MemorCanvas::recordCount() const {
    // A stored count bounds no walk beyond the records that exist.
    MainControl* main = mainControl();
    return main ? main->journal().recordCount() : 0;
}

MainControl* MemorCanvas::mainControl() const {
    // The album lies under the home controller's "Canvas"; climbing there is cheaper than a search of the
    // scene, and a refresh asks once for every slot.
    Node* root = &node();
    while (root->parent())
        root = root->parent();
    auto* main = root->get<MainControl>();
    // The root of the tree need not carry the controller; the scene-wide search is the fallback.
    return main ? main : MainControl::of(scene());
}

// Translates pickType, as getType() sets it, into the filter of the walk. None means that both
// toggles are off; paging and page entry check for it and do nothing.
MemorCanvas::Kind MemorCanvas::kindFilter() const {
    switch (pickType) {
    case 0:
        return Kind::Any;
    case 1:
        return Kind::Positive;
    case 2:
        return Kind::Negative;
    default:
        return Kind::None;
    }
}

void MemorCanvas::setPageLabel(int count) {
    setText(numberShow.get(), std::to_string(page) + "/" + std::to_string(count));
}

void MemorCanvas::setArrowsShown(bool shown) {
    for (const NodeRef& arrow : ArrowButton)
        setActive(arrow.get(), shown);
}

// Works out the page count from the stored counters, without walking the records. Negative cats
// have no counter here and are what remains: 10 records with 2 deleted leave 8; 6 happy ones with
// 1 deleted leave 5 positive, hence 3 negative.
void MemorCanvas::refushNumber() {
    KeyValueStore& s = store();
    memorCatNumber = recordCount() - s.getInt(CatJournal::DeletedCountKey);
    const long long positive = static_cast<long long>(s.getInt(CatJournal::HappyCountKey)) -
                               s.getInt(CatJournal::DeletedHappyCountKey);
    const long long n = pickType == 0 ? memorCatNumber : pickType == 1 ? positive : memorCatNumber - positive;
    allPage = pagesFor(n);
    setPageLabel(allPage);
    setArrowsShown(allPage != 1);
}

// Looks up the child nodes of the slots on first use and keeps them, together with what each slot
// last showed. The entries follow the order of MemorCatItem, which must be filled before the first
// refresh because a later change to it would not be picked up.
std::vector<MemorCanvas::SlotParts>& MemorCanvas::slotParts() {
    if (!m_slotParts) {
        std::vector<SlotParts>& parts = m_slotParts.emplace();
        for (const NodeRef& ref : MemorCatItem) {
            Node* slot = ref.get();
            Node* name = slot ? slot->find("background/name") : nullptr;
            SlotParts& part = parts.emplace_back();
            part.slot = ref;
            part.name = name;
            part.label = name ? name->child("Text") : nullptr;
            part.cat = slot ? slot->find("background/cat") : nullptr;
        }
    }
    return *m_slotParts;
}

void MemorCanvas::hideSlots() {
    fillSlots({});
}

// Puts records[k] into slot k and blanks the slots beyond the end of the list, so an empty list
// clears the page. A blanked slot keeps its remembered name, picture and record, and can come back
// without being set up again if the same record returns to it.
void MemorCanvas::fillSlots(std::span<const int> records) {
    KeyValueStore& s = store();
    // An empty optional means not looked up yet, while a null pointer inside it means looked up
    // and not found, so a failed search is not repeated for every slot.
    std::optional<MainControl*> main; // looked up once a picture changes
    std::vector<SlotParts>& parts = slotParts();
    for (size_t k = 0; k < parts.size(); ++k) {
        SlotParts& part = parts[k];
        const bool shown = k < records.size();
        Node* name = part.name.get();
        Node* cat = part.cat.get();
        Node* slot = part.slot.get();
        // A refresh mostly finds a slot showing what it showed before; the store is read every time, the
        // labels, pictures and controls are touched only where something changed.
        if (shown) {
            const int j = records[k];
            std::string_view title = s.getString(CatJournal::recordKey(Field::Name, j));
            if (title != part.shownName) {
                part.shownName = title;
                if (Node* label = part.label.get())
                    label->get<Text>()->setText(std::string(title));
            }
            const CatPicture picture = pictureOfRecord(s.getString(CatJournal::recordKey(Field::Type, j)),
                                                       s.getInt(CatJournal::recordKey(Field::Sprite, j)),
                                                       s.getInt(key(CatJournal::ComfortedPrefix, j)) == 1);
            // The type, the sprite and the comforted mark together decide the picture, so
            // comforting a cat changes its slot even though the record number stays the same.
            if (!part.shownPicture || *part.shownPicture != picture) {
                part.shownPicture = picture;
                if (!main)
                    main = mainControl();
                if (auto* image = cat ? cat->get<Image>() : nullptr) {
                    image->picture = *main ? (*main)->pictureName(picture) : std::string();
                    // A picture the catalogue does not know gets a default PictureInfo, whose size
                    // goes through slotScale() like any other.
                    const Vec2 size =
                        service<PictureCatalogue>().info(image->picture).value_or(PictureInfo{}).worldSize;
                    cat->setScale(slotScale(size));
                }
            }
            // CatIndex is how a tap finds its record: ShowCatButtonDown() receives a slot number
            // and reads the record number from here.
            if (part.shownRecord != j && slot) {
                if (auto* control = slot->get<CatButtonControl>())
                    control->CatIndex = j;
            }
            part.shownRecord = j;
        }
        setActive(name, shown);
        setActive(cat, shown);
        // The button is switched together with the picture, so an empty slot cannot be pressed.
        if (part.enabled != shown && slot) {
            if (auto* button = slot->get<Button>())
                button->enabled = shown;
            part.enabled = shown;
        }
    }
}

// Squeezes two picture sizes along one axis and scales the rest evenly. A picture 4.48 wide
// becomes 4.48 × 0.6903 ≈ 3.09 wide instead of about 3.52. The comparison is exact, so a width of
// 4.47 gets the even scale, and the width is tested first, so it decides when both sizes match.
Vec3 MemorCanvas::slotScale(Vec2 size) {
    if (size.x == 4.48f)
        return {0.6903238f, 0.78586f, 0.78586f};
    if (size.y == 4.4f)
        return {0.78586f, 0.67799675f, 0.78586f};
    return {0.78586f, 0.78586f, 0.78586f};
}

// Follows the same rules as slotScale() for the larger picture on the detail page, where the even
// scale is 1: a width of 4.48 shrinks to about 3.76, a height of 4.4 to about 4.24.
Vec3 MemorCanvas::detailScale(Vec2 size) {
    if (size.x == 4.48f)
        return {0.838431f, 1, 1};
    if (size.y == 4.4f)
        return {1, 0.962745f, 1};
    return {1, 1, 1};
}

// Shows the current page of the journal under the current filter. Deleted records keep their
// number and are skipped, so the start of a page cannot be calculated from the page number alone;
// the walk counts the matching records from the beginning until the page is full.
void MemorCanvas::freshCat() {
    if (page > 1 || pickType != 0)
        preloadJournal();
    KeyValueStore& s = store();
    const int total = recordCount();
    const Kind kind = kindFilter();
    // The page covers the matches numbered first up to, but not including, last: page 3 starts at
    // 2 × SlotCount. A page below 1 is treated as page 1.
    const long long first = static_cast<long long>(std::max(page, 1) - 1) * SlotCount;
    const long long last = first + SlotCount;
    long long visible = 0;
    bool anyUndeleted = false;
    int shown[SlotCount];
    size_t count = 0;
    // The walk stops once the page is full: records past it cannot change what it shows.
    for (int i = 0; i < total && visible < last; ++i) {
        if (s.getInt(key(CatJournal::DeletedPrefix, i)) == 1)
            continue;
        // Set before the mood filter is applied, so a filter without matches gives empty slots but
        // not the "NoCat" view, which would also hide the filter itself.
        anyUndeleted = true;
        if (kind == Kind::None)
            break;
        if (kind != Kind::Any) {
            const bool negative = isNegativeType(s.getString(CatJournal::recordKey(Field::Type, i)));
            if (negative != (kind == Kind::Negative))
                continue;
        }
        // At most SlotCount records get in here, because the loop ends when visible reaches last;
        // that keeps the writes inside the array.
        if (visible >= first)
            shown[count++] = i;
        ++visible;
    }
    fillSlots({shown, count});
    setActive(node().child("NoCat"), !anyUndeleted);
    setActive(node().child("Content"), anyUndeleted);
    setActive(node().child("Pick"), anyUndeleted);
    // Only the newest refresh's reset matters: it ends the search either way.
    Scheduler& scheduler = service<Scheduler>();
    scheduler.cancel(m_pendingReset);
    m_pendingReset = scheduler.after(&node(), 0.2, [this] { getNatureStartTime(); });
    // Comes last so that the page total and the arrows reflect the counters as they are after a
    // save or a delete.
    refushNumber();
}

// Steps back within whichever list is on show: the search results while isPicking is set,
// otherwise the journal.
void MemorCanvas::left() {
    if (page < 2 || kindFilter() == Kind::None)
        return;
    page -= 1;
    if (isPicking)
        getPickCatByPage(page);
    else
        freshCat();
}

void MemorCanvas::right() {
    if (kindFilter() == Kind::None)
        return;
    if (isPicking) {
        // The limit for a search comes from the result list itself, not from the journal's
        // counters.
        if (page < pagesFor(static_cast<long long>(ShowCatIndex.size()))) {
            page += 1;
            getPickCatByPage(page);
        }
    } else if (page < allPage) {
        page += 1;
        freshCat();
    }
}

// Jumps to the page typed in; text that is not a whole number is ignored.
void MemorCanvas::getpageNumber() {
    Node* field = inputPage.get();
    auto* input = field ? field->get<InputField>() : nullptr;
    std::optional<long long> typed = input ? parseWholeNumber(input->text()) : std::nullopt;
    if (!typed || kindFilter() == Kind::None)
        return;
    const long long wanted = *typed < 2 ? 1 : *typed;
    // With 7 pages, 99 becomes 7, and 0 or -3 becomes 1. The outer maximum matters when allPage is
    // 0, where the inner limit alone would give page 0.
    page = static_cast<int>(std::max<long long>(std::min<long long>(wanted, allPage), 1));
    freshCat();
}

void MemorCanvas::posiButtonDown() {
    // The filtered list has its own length, so the old page number could lie past its end.
    page = 1;
    isPosiButtonOn = !isPosiButtonOn;
    getType();
}

void MemorCanvas::naviButtonDown() {
    page = 1;
    isNaviButtonOn = !isNaviButtonOn;
    getType();
}

// Derives the filter from the two toggles: both on is 0 (all), positive alone 1, negative alone 2,
// neither 3. During a search it selects among the lists that pickCats() has already built, so
// switching a toggle needs no new scan.
void MemorCanvas::getType() {
    pickType = isPosiButtonOn && isNaviButtonOn ? 0 : isPosiButtonOn ? 1 : isNaviButtonOn ? 2 : 3;
    if (pickType == 3)
        hideSlots();
    else if (isPicking)
        getPickCatByPage(1);
    else
        freshCat();
    auto picture = [&](size_t toggle, bool on) {
        // The sprites lie in pairs, on before off: toggle 0 uses 0 and 1, toggle 1 uses 2 and 3.
        // The second toggle switched off therefore takes sprite 3.
        size_t index = toggle * 2 + (on ? 0 : 1);
        if (toggle >= posiAndNaviButton.size() || index >= buttonSprite.size())
            return;
        if (Node* n = posiAndNaviButton[toggle].get()) {
            if (auto* image = n->get<Image>())
                image->picture = buttonSprite[index];
        }
    };
    picture(0, isPosiButtonOn);
    picture(1, isNaviButtonOn);
    if (Node* content = node().child("Content"))
        setActive(content->child("AllOffHint"), pickType == 3);
    showPickResult();
}

// Keeps the lower level from passing the upper one: with endLevel 3, a drag to 4 is set back to 3.
// Notify::No keeps this correction from calling the change handler again.
void MemorCanvas::frontSilderchange() {
    Slider* lower = sliderOf(frontslider);
    if (!lower)
        return;
    if (lower->value() > static_cast<float>(endLevel))
        lower->setValue(static_cast<float>(endLevel), Notify::No);
    startLevel = static_cast<int>(lower->value());
}

// The mirror of frontSilderchange(): the upper level stops at startLevel. Together they keep
// startLevel <= endLevel, the range pickCats() tests against.
void MemorCanvas::backSilderchange() {
    Slider* upper = sliderOf(backslider);
    if (!upper)
        return;
    if (upper->value() < static_cast<float>(startLevel))
        upper->setValue(static_cast<float>(startLevel), Notify::No);
    endLevel = static_cast<int>(upper->value());
}

void MemorCanvas::changestartTime() {
    ischangeStartTime = true;
    openRangePicker(StartPickTime, "选一天，作为开始的日子");
}

void MemorCanvas::changeEndTime() {
    ischangeStartTime = false;
    openRangePicker(EndPickTime, "选一天，作为结束的日子");
}

// Opens the calendar on the current start or end day. The month is switched first, then the day is
// marked, and the calendar is shown last, so it appears already in place.
void MemorCanvas::openRangePicker(DateTime day, const char* hint) {
    Node* calendar = Calendar.get();
    if (!calendar)
        return;
    if (auto* picker = calendar->get<CalendarChangeTimeControl>()) {
        picker->changecalendar(day.year(), day.month());
        picker->getDayLight(std::to_string(day.day()));
    }
    setText(calendar->find("Card/Hint"), hint);
    calendar->setActive(true);
}

void MemorCanvas::closeRangePicker() {
    setActive(Calendar.get(), false);
}

// Runs a search over the chosen days and levels. A single scan fills the list of all matches and
// splits it into happy and sad ones, in journal order. Both ends of the level range count: with 2
// to 4, levels 2, 3 and 4 match while 1 and 5 do not.
void MemorCanvas::pickCats() {
    pickType = 0;
    isPicking = true;
    page = 1;
    PickCatIndex.clear();
    HappyCatIndex.clear();
    SadCatIndex.clear();
    preloadJournal();
    KeyValueStore& s = store();
    const int total = recordCount();
    for (int i = 0; i < total; ++i) {
        // A record whose time cannot be read is left out of every search (the journal page still lists it).
        std::optional<DateTime> t = parseStoredText(s.getString(CatJournal::recordKey(Field::Time, i)));
        if (!t)
            continue;
        // The journal is in time order: the first record a whole day past the end ends the scan.
        if (wholeDaysBetween(EndPickTime, *t) > 0)
            break;
        if (s.getInt(key(CatJournal::DeletedPrefix, i)) == 1)
            continue;
        // Too early is a continue, not a break, because later records may still fall inside the
        // range.
        if (wholeDaysBetween(StartPickTime, *t) < 0)
            continue;
        const int level = s.getInt(CatJournal::recordKey(Field::Level, i));
        if (level < startLevel || level > endLevel)
            continue;
        PickCatIndex.push_back(i);
        (isNegativeType(s.getString(CatJournal::recordKey(Field::Type, i))) ? SadCatIndex : HappyCatIndex)
            .push_back(i);
    }
    getPickCatByPage(1);
}

// Shows one page of the search results. It does not change `page`; callers set that themselves.
// The current mood picks the list, and an empty result still reads as page 1 of 1.
void MemorCanvas::getPickCatByPage(int resultPage) {
    ShowCatIndex = pickType == 1 ? HappyCatIndex : pickType == 0 ? PickCatIndex : SadCatIndex;
    allPage = std::max(1, pagesFor(static_cast<long long>(ShowCatIndex.size())));
    setText(numberShow.get(), std::to_string(resultPage) + "/" + std::to_string(allPage));
    // Has to follow the choice of ShowCatIndex, whose size it displays.
    showPickResult();
    const auto size = static_cast<long long>(ShowCatIndex.size());
    // Limiting first to the size keeps the subspan within the list for a page past the end, which
    // then comes out empty. With SlotCount + 2 results, page 2 starts at SlotCount and holds 2.
    const long long first = std::min(static_cast<long long>(std::max(resultPage, 1) - 1) * SlotCount, size);
    const long long count = std::min<long long>(SlotCount, size - first);
    fillSlots(
        std::span<const int>(ShowCatIndex).subspan(static_cast<size_t>(first), static_cast<size_t>(count)));
}

// Puts the search settings back to the whole journal and leaves search mode. As the records are in
// time order, the first and the last one give the range of days; an unreadable time is replaced by
// the present.
void MemorCanvas::getNatureStartTime() {
    KeyValueStore& s = store();
    const int total = recordCount();
    const DateTime now = service<LocalClock>().now();
    if (total > 0) {
        StartPickTime = parseStoredText(s.getString(CatJournal::recordKey(Field::Time, 0))).value_or(now);
        EndPickTime =
            parseStoredText(s.getString(CatJournal::recordKey(Field::Time, total - 1))).value_or(now);
        Node* calendar = Calendar.get();
        if (auto* picker = calendar ? calendar->get<CalendarChangeTimeControl>() : nullptr)
            picker->intStartTimeAndEndTime(StartPickTime, EndPickTime);
    } else {
        StartPickTime = now;
        EndPickTime = now;
    }
    // The sliders move without notification, so their handlers do not run and the two levels are
    // set by hand below.
    if (Slider* upper = sliderOf(backslider))
        upper->setValue(5, Notify::No);
    if (Slider* lower = sliderOf(frontslider))
        lower->setValue(1, Notify::No);
    isPicking = false;
    startLevel = 1;
    endLevel = 5;
    showPickResult();
}

void MemorCanvas::showPickResult() {
    Node* result = node().child("PickResult");
    if (!result)
        return;
    result->setActive(isPicking);
    // With both toggles off ShowCatIndex still holds an earlier list, so the count is given as 0
    // to match the empty slots.
    if (isPicking)
        setText(result->child("Text"), std::to_string(pickType == 3 ? 0 : ShowCatIndex.size()) + "只 · 全部");
}

// Describes a cat's lifetime, which is its level in days: born on 1 March at level 3, it lasts
// until 4 March. On 2 March the text gives the birth alone; from 4 March on it gives both dates.
std::string MemorCanvas::aliveText(std::string_view created, int level, std::string_view changeTime,
                                   int changeLevel, DateTime now, const LocaleTexts& texts) {
    std::optional<DateTime> birth = parseStoredDate(created);
    if (!birth)
        return "诞生时间未知";
    std::optional<DateTime> end = birth->addDays(level);
    // A recorded change replaces the end and is counted from its own day: changed on 10 March with
    // level 2, the end is 12 March, whatever the first level was.
    if (!changeTime.empty()) {
        std::optional<DateTime> changed = parseStoredDate(changeTime);
        end = changed ? std::optional(changed->addDays(changeLevel)) : std::nullopt;
    }
    // A change stamp that cannot be read leaves the end unknown; the birth is still worth showing.
    if (!end || wholeDaysBetween(now, *end) > 0)
        return "诞生时间" + texts.longDate(*birth);
    return "存在时间" + texts.longDate(*birth) + "至" + texts.longDate(*end);
}

// Opens the detail page for the cat in a slot; catIndex is the slot's number on the page, not a
// record number. Picture and name are copied from the slot, the dates and the story come from the
// store.
void MemorCanvas::ShowCatButtonDown(int catIndex) {
    Node* info = InfoCanvas.get();
    setActive(info, true);
    if (catIndex < 0 || catIndex >= static_cast<int>(MemorCatItem.size()))
        return;
    Node* slot = MemorCatItem[static_cast<size_t>(catIndex)].get();
    auto* control = slot ? slot->get<CatButtonControl>() : nullptr;
    if (!control)
        return;
    const int i = control->CatIndex;
    // Remembered for the two tabs and the delete dialog, which take no record number of their own.
    nowCatIndex = i;
    KeyValueStore& s = store();
    setText(AliveTime.get(), aliveText(s.getString(CatJournal::recordKey(Field::Time, i)),
                                       s.getInt(CatJournal::recordKey(Field::Level, i)),
                                       s.getString(key(CatJournal::ChangeTimePrefix, i)),
                                       s.getInt(key(CatJournal::ChangeLevelPrefix, i)),
                                       service<LocalClock>().now(), service<LocaleTexts>()));
    if (info) {
        Node* slotPicture = slot->find("background/cat");
        auto* shown = slotPicture ? slotPicture->get<Image>() : nullptr;
        if (Node* icon = info->find("CatBackground/CatIcon")) {
            if (auto* image = icon->get<Image>(); image && shown) {
                image->picture = shown->picture;
                Vec2 size =
                    service<PictureCatalogue>().info(image->picture).value_or(PictureInfo{}).worldSize;
                icon->setScale(detailScale(size));
            }
        }
        Node* slotName = slot->find("background/name/Text");
        if (Node* name = info->find("CatBackground/Name/Text")) {
            if (auto* label = name->get<Text>(); label && slotName && slotName->get<Text>())
                label->setText(slotName->get<Text>()->text());
        }
        // The comfort tab is offered for cats of a negative type and hidden for the others.
        setActive(info->find("Introduce/Anwei"),
                  isNegativeType(s.getString(CatJournal::recordKey(Field::Type, i))));
    }
    showTab(true, std::string(s.getString(CatJournal::recordKey(Field::Think, i))));
}

void MemorCanvas::getIntroduceText() {
    showTab(true, std::string(store().getString(CatJournal::recordKey(Field::Think, nowCatIndex))));
}

void MemorCanvas::getAnweiText() {
    showTab(false, std::string(store().getString(key(CatJournal::ComfortLogPrefix, nowCatIndex))));
}

// Marks the chosen tab and shows its text, or a hint that fits the tab when there is none.
void MemorCanvas::showTab(bool story, std::string text) {
    if (Node* info = InfoCanvas.get()) {
        setActive(info->find("Introduce/Story/Selected"), story);
        setActive(info->find("Introduce/Anwei/Selected"), !story);
        if (Node* hint = info->find("TextCard/EmptyHint")) {
            setText(hint, story ? "这只猫咪来的时候，没有留下故事" : "还没有摸摸和安慰的记录");
            // Has to be tested before the text is moved away below.
            hint->setActive(text.empty());
        }
    }
    ScrollingText::setTextOf(introducetext, std::move(text));
    scheduleFresh();
}

void MemorCanvas::scheduleFresh() {
    service<Scheduler>().after(&node(), 0.1, [this] { fresh(); });
}

// Switches the group off and on again shortly after its text was replaced. It ends up active each
// time, so several pending calls from quick tab changes come to the same result.
void MemorCanvas::fresh() {
    Node* info = InfoCanvas.get();
    if (Node* introduce = info ? info->child("Introduce") : nullptr) {
        introduce->setActive(false);
        introduce->setActive(true);
    }
}

void MemorCanvas::openDeleteConfirm() {
    Node* dialog = DeleteConfirm.get();
    if (!dialog)
        return;
    setText(dialog->find("Card/Text"),
            "要让「" + std::string(store().getString(CatJournal::recordKey(Field::Name, nowCatIndex))) +
                "」离开相册吗？\n删除后就找不回来了哦");
    dialog->setActive(true);
}

void MemorCanvas::closeDeleteConfirm() {
    setActive(DeleteConfirm.get(), false);
}

void MemorCanvas::closeInfoCanvas() {
    // Closed as well, so the question about this cat is not still open when the page is shown for
    // another.
    closeDeleteConfirm();
    setActive(InfoCanvas.get(), false);
}

// Deletes the cat of the detail page and redraws the album. The range check guards against a
// nowCatIndex that names no record.
void MemorCanvas::DeleteCatConfirm() {
    MainControl* main = mainControl();
    if (!main || nowCatIndex < 0 || nowCatIndex >= recordCount())
        return;
    main->journal().remove(nowCatIndex);
    freshCat();
    // The last cat of the last page gone: show the page that now is the last instead of an empty one.
    if (page > std::max(allPage, 1)) {
        page = std::max(allPage, 1);
        freshCat();
    }
    closeInfoCanvas();
}

} // namespace purrnal
