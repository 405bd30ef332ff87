#pragma once

#include "journal/CatRecord.h"
#include "platform/dates/DateTime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/PerInstance.h"
#include "platform/scene/Vector.h"
#include "platform/time/Scheduler.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

class KeyValueStore;
class LocaleTexts;
class MainControl;

/// The memory album, page 7 of the main canvas: every cat of the journal twelve to a page, oldest first,
/// with a page label, arrows and a page jump; two kind toggles; a search by date range and intensity whose
/// results page the same way; the detail view of a cat and its deletion. It reads the journal from the
/// store on every refresh and keeps nothing of it between refreshes but the search results.
class MemorCanvas : public Cloneable<MemorCanvas, Behaviour> {
public:
    static constexpr int SlotCount = 12;

    // --- Scene fields -----------------------------------------------------------------------------------
    NodeRef numberShow;
    /// The twelve slots: each a button carrying a CatButtonControl, with "background/name/Text" and
    /// "background/cat".
    std::vector<NodeRef> MemorCatItem;
    NodeRef inputPage;
    NodeRef InfoCanvas;
    NodeRef introducetext;
    NodeRef AliveTime;
    NodeRef frontslider;
    NodeRef backslider;
    /// The date-range picker, carrying a CalendarChangeTimeControl.
    NodeRef Calendar;
    std::vector<NodeRef> posiAndNaviButton;
    /// Positive on, positive off, negative on, negative off.
    std::vector<std::string> buttonSprite;
    std::vector<NodeRef> ArrowButton;
    /// The dialog that asks before a cat is deleted.
    NodeRef DeleteConfirm;

    // --- State ------------------------------------------------------------------------------------------
    int memorCatNumber = 0;
    int page = 1;
    int allPage = 0;
    int nowCatIndex = 0;
    int startLevel = 1;
    int endLevel = 5;
    bool ischangeStartTime = false;
    DateTime StartPickTime;
    DateTime EndPickTime;
    std::vector<int> PickCatIndex;
    std::vector<int> HappyCatIndex;
    std::vector<int> SadCatIndex;
    std::vector<int> ShowCatIndex;
    bool isPicking = false;
    int pickType = 0;
    bool isPosiButtonOn = true;
    bool isNaviButtonOn = true;

    // --- Paging and filters -----------------------------------------------------------------------------
    /// Recounts the undeleted cats of the current kind, the page count, the label and the arrows.
    void refushNumber();
    /// Fills the slots with the current page of the journal under the kind filter; resets the search
    /// 0.2 s later.
    void freshCat();
    void left();
    void right();
    /// Jumps to the page typed into `inputPage`; text that is not a whole number changes nothing.
    void getpageNumber();
    void posiButtonDown();
    void naviButtonDown();
    /// Derives `pickType` from the toggles, refreshes the slots and the toggle pictures.
    void getType();
    void frontSilderchange();
    void backSilderchange();
    void changestartTime();
    void changeEndTime();
    /// Searches the journal by the date range and the intensity range and shows result page 1.
    void pickCats();
    /// Shows one page of the result list of the current kind.
    void getPickCatByPage(int resultPage);
    /// Ends the search: the full date range of the journal, intensities 1 to 5.
    void getNatureStartTime();

    // --- Details and deletion ---------------------------------------------------------------------------
    /// Opens the detail view on the cat of slot `catIndex` (0..11).
    void ShowCatButtonDown(int catIndex);
    void getIntroduceText();
    void getAnweiText();
    /// Flags the cat on view as deleted, counts it and refreshes the album; closes both dialogs.
    void DeleteCatConfirm();
    /// Rebuilds the layout of the detail view's tabs.
    void fresh();
    void openDeleteConfirm();
    void closeDeleteConfirm();
    void closeInfoCanvas();
    void closeRangePicker();

    /// The slot picture scale of the album for a picture of `size` (world units).
    static Vec3 slotScale(Vec2 size);
    /// The detail view's picture scale for a picture of `size`.
    static Vec3 detailScale(Vec2 size);
    /// The life-span text of the detail view for a record created at `created` with `level`, its last
    /// level change (`changeTime` "" when never changed) and `now`, with the locale's long dates.
    static std::string aliveText(std::string_view created, int level, std::string_view changeTime,
                                 int changeLevel, DateTime now, const LocaleTexts& texts);

    void start() override;

private:
    enum class Kind { Any, Positive, Negative, None };
    Kind kindFilter() const;
    KeyValueStore& store() const;
    /// The records of the journal, never past those that exist.
    int recordCount() const;
    MainControl* mainControl() const;
    /// The parts of a slot that a refresh touches, found once, and what the slot shows now.
    struct SlotParts {
        NodeRef slot;
        NodeRef name;
        NodeRef label;
        NodeRef cat;
        std::string shownName;
        std::optional<CatPicture> shownPicture;
        int shownRecord = -1;
        std::optional<bool> enabled;
    };
    std::vector<SlotParts>& slotParts();
    void hideSlots();
    /// Shows these journal records in the first slots, in order, and hides the others.
    void fillSlots(std::span<const int> records);
    void setPageLabel(int count);
    void setArrowsShown(bool shown);
    void scheduleFresh();
    /// Shows, while a search is on, how many cats it found.
    void showPickResult();
    /// Shows the range picker on the month of `day`, with that day marked.
    void openRangePicker(DateTime day, const char* hint);
    /// Shows the story or the comfort log in the text view and marks its tab.
    void showTab(bool story, std::string text);

    void preloadJournal();

    CallHandle m_pendingReset;
    bool m_preloaded = false;
    PerInstance<std::vector<SlotParts>> m_slotParts;
};

} // namespace purrnal
