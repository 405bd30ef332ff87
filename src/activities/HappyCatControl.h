#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Vector.h"
#include "platform/time/Scheduler.h"

#include <string>
#include <vector>

namespace purrnal {

class HappyCatItemControl;
class MainControl;
class MinutePicker;
struct Activity;

/// The panel of mood-lifting activities: the list handed out from the catalogue five at a time, the
/// user's own activities, the three-column grid of tiles with its edit mode, the open activity with its
/// minutes picker, the countdown (which goes on while the app is in the background) and the reward dialog
/// whose star rating records a happy cat through the journal writer. The stored list is the source of
/// truth: every change of it ends in a rebuild of the tiles. Its scene fields are filled by the scene
/// builder before the first frame.
class HappyCatControl : public Cloneable<HappyCatControl, Behaviour> {
public:
    // --- Scene fields: the list -------------------------------------------------------------------------
    /// The grid parent: the tiles are its children in list order, three to a row. It is the content of
    /// the scroll view `CatItemScroll`.
    NodeRef CatItemCanvas;
    NodeRef CatItemScroll;
    NodeRef CatItemPattern;
    /// Activity pictures: 0..40 the catalogue's, 41..49 offered for the user's own.
    std::vector<std::string> catsIcon;
    NodeRef moreCatTip;
    NodeRef moreCatButton;
    /// The edit button; its caption says what a tap will do.
    NodeRef editorButton;
    /// Shown while in edit mode.
    NodeRef editorHint;
    /// Empty star, full star.
    std::vector<std::string> starssprite;
    NodeRef buttonDown;
    NodeRef miao;
    /// Size of one tile and the gap between tiles, in canvas units.
    Vec2 tileSize{110, 150};
    float tileGap = 10;

    // --- Scene fields: the open activity, the countdown, the reward and the new-activity dialog ---------
    NodeRef UseCatCanvas;
    std::vector<NodeRef> canChange;
    NodeRef UseNameInput;
    NodeRef UseIntroduceInput;
    NodeRef DeleteConfirm;
    NodeRef TimeEditorCanvas;
    NodeRef TimeEditorCanvas2;
    NodeRef CountDownCanvas;
    NodeRef CountDownText;
    NodeRef GetNewCatCanvas;
    /// The reward dialog's five stars, left to right.
    std::vector<NodeRef> StarImages;
    /// The reward dialog's line for a cat that could not be stored.
    NodeRef SaveError;
    /// The new-activity dialog.
    NodeRef AddCustomCat;

    // --- State ------------------------------------------------------------------------------------------
    int howmayNew = 0;
    bool isEditor = false;
    int nowCatIndex = 0;
    int newTime = 1;
    int customCatsprite = 41;
    int miniue = 0;
    float totalTime = 0;
    float intervalTime = 1;
    bool isCountDown = false;
    int startHTtime = 0;
    int gameHTtime = 0;
    int star = 0;
    std::string happycatThink;

    // --- Operations: the list ---------------------------------------------------------------------------
    void intiHappyCat();
    void refreshHappyCat();
    /// Replaces the tiles by tiles of `activities` (the rebuild without the store reads).
    void showActivities(std::vector<Activity> activities);
    void getMoreCat();
    void isEditorButtonDown();
    void SaveHappyCatBySceenInfo();
    void openNewActivityDialog();
    void closeNewActivityDialog();
    void FreshNewTime();
    void CustomCatSpriteButtonDown(int index);
    void CatTimeChangeSave2();
    void newCustomCat();
    void Changename();
    void ChangeIntroduce();
    void ChangeIcon(int index);
    void openDeleteActivity();
    void closeDeleteActivity();
    void DeleteCustomCat();
    void ButtonDownPlay();
    /// Leaves the panel (leaving edit mode first, which keeps the new order).
    void closeActivityPanel();

    // --- Operations: the timer and the rating -----------------------------------------------------------
    void happyCatButtonDown(Node& button);
    void changeTime();
    void TimeEditorButtonDown();
    void TimeEditorButtonDown2();
    void CatTimeChangeSave();
    void StartCountTime();
    void CancelCountDown();
    void appoutTime(int seconds);
    void CountDownFinsh();
    void showStars(int number);
    void HappyCatPostThink();
    /// A keystroke in the reflection: it is kept as a draft a moment after the last one.
    void reflectionChanged();
    void StarConfirm();
    void closeActivity();

    // --- For the tiles ----------------------------------------------------------------------------------
    /// The shown tiles in list order (a tile hidden for removal is no longer one).
    std::vector<HappyCatItemControl*> tiles() const;
    /// A tile's list position, or -1.
    int positionOf(const HappyCatItemControl& tile) const;
    /// Moves a tile to list position `to` on screen only; the store follows when edit mode ends.
    void moveTile(HappyCatItemControl& tile, int to);
    /// The picture of an activity picture index (the placeholder for one outside the set).
    std::string iconPicture(int icon) const;
    MainControl* mainControl() const;

    /// The stored draft of the reward dialog's reflection.
    static constexpr const char* kDraftKey = "DraftHappyThink";
    /// The list position + 1 of an activity whose cat was earned but not yet confirmed (0: none).
    static constexpr const char* kPendingKey = "DraftHappyCat";

    void start() override;
    void update() override;
    void onPause(bool paused) override;

private:
    void clearTiles();
    void layoutTiles(bool glide);
    HappyCatItemControl* tileAt(int position) const;
    void wireTile(Node& tile);
    void refreshCountDown();
    void showPage(const NodeRef& page);
    void showMoreButton();
    MinutePicker* pickerOf(const NodeRef& canvas) const;
    void showPicker(const NodeRef& canvas);
    std::string fieldText(Node* field) const;
    void saveDraft();
    void celebrateOnHome();
    /// Shows the reward dialog with the kept reflection and the last stars.
    void showReward();
    /// Opens the reward of an earned, unconfirmed cat again (after the app ended).
    void reopenPendingReward();

    CallHandle m_tipHide;
    CallHandle m_changeTime;
    CallHandle m_draftSave;
    bool m_damageLogged = false;
};

} // namespace purrnal
