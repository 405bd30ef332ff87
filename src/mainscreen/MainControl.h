#pragma once

#include "calendar/FestivalCalendar.h"
#include "journal/CatJournal.h"
#include "mainscreen/CanvasPage.h"
#include "mainscreen/JournalEvents.h"
#include "mainscreen/JournalWriter.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/PerInstance.h"
#include "platform/scene/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace purrnal {

/// The controller of the diary's one scene, on the root "Canvas": start-up, the frame loop (tilt gravity,
/// page drags, the home filter swipe, the heart and festival frames, the stroking hand), the interface
/// colours, the tutorial, today's date and festival, and the journal writer. Its scene fields are filled
/// by the scene builder before the first frame; the code never assigns them.
class MainControl : public Cloneable<MainControl, Behaviour>, public JournalWriter {
public:
    // --- Scene fields -----------------------------------------------------------------------------------
    NodeRef Date;
    NodeRef festivalText;
    NodeRef wallleft;
    NodeRef wallright;
    NodeRef ButtonCanvas;
    NodeRef ButtonPattern;
    NodeRef DialogCanvas;
    NodeRef DialogPattern;
    std::vector<NodeRef> catPatterns;
    NodeRef catCanvas;
    std::vector<NodeRef> Canvasbackground;
    std::vector<NodeRef> upDragCanvas;
    NodeRef Hand;
    NodeRef BILI;
    std::vector<NodeRef> teachObject;
    std::vector<std::string> LoveAnimition;
    NodeRef LoveCanvas;
    std::vector<std::string> FestivalAnimition;
    NodeRef FestivalCanvas;
    NodeRef buttonDown;
    /// The home camera, whose background takes the interface colour.
    NodeRef mainCamera;
    std::vector<NodeRef> AnweiButton;
    NodeRef anweiInput;
    NodeRef SayTip;
    NodeRef LovePattern;
    std::vector<NodeRef> arrow;

    // --- State ------------------------------------------------------------------------------------------
    Vec2 gravity;
    float withsize = 0;
    float heightsize = 0;
    float withmovesize = 0;
    std::vector<Color> screenColors;
    std::vector<float> catSize;
    std::vector<Vec3> catPoition;
    std::vector<NodeRef> DialogObject;
    std::vector<std::string> catSay;
    bool isChangeDate = false;
    bool isDraging = false;
    Vec2 pointPosition;
    int nowMainPage = 0;
    float screenWidth = 0;
    float screenHeight = 0;
    float screensize = 0;
    bool isTouch = false;
    bool isTouchDown = false;
    bool ispause = false;
    int EmotionShow = 0;
    std::string bibili = "不开心";
    bool isteach = true;
    int loveIndex = 0;
    float nowindex = 0;
    bool isShowingLove = false;
    int festivalIndex = 0;
    float nowFestivalindex = 0;
    bool isShowingFestival = false;
    bool Notan = false;
    NodeRef Showcat;
    int nowShowCatIndex = 0;
    NodeRef ChangingCat;
    int NowCatInScennsIndex = 0;

    // --- Operations -------------------------------------------------------------------------------------
    void getSceensMove(int index);
    void refreshBackground();
    void ChangeColor(int index);
    void getpause();
    void DontPause() { ispause = false; }
    void LoveCanvasShow();
    void LoveCanvasHide();
    void FestivalAnimationShow();
    void FestivalAnimationHide();
    void ButtonDownPlay() override;
    /// The home page's two entries: the emotion panel and the activity panel, with the click sound.
    void openEmotionPanel();
    void openActivityPanel();
    /// The journal writer: appends a record and tells the screens. Returns false when the record could not
    /// be stored (the journal is damaged or the store refused the write); `lastSaveError()` then says why
    /// in one sentence for the user, and nothing was changed.
    bool SaveNewCat(const std::string& catname, const std::string& Nickname, int level,
                    const std::string& type, int sprite, const std::string& think) override;
    std::string todaysFestival() const override;
    /// Rewrites the slot list to the cats placed at this start.
    void SaveNowCat();
    /// Applies the home filter `EmotionShow` (wrapping it) to the cats on screen.
    void getEmotionShowChange();

    // Today's date and festival.
    void ChangeDate();
    std::string SolarToLunar(const std::string& time) const { return festivals().SolarToLunar(time); }
    static std::string isNoliFestival(const std::vector<std::string>& nonglis) {
        return FestivalCalendar::isNoliFestival(nonglis);
    }
    static std::string isJieQi(DateTime dt) { return FestivalCalendar::isJieQi(dt); }
    static std::string isfatherMother(DateTime dt) { return FestivalCalendar::isfatherMother(dt); }
    static std::string isGongliFestival(DateTime dt) { return FestivalCalendar::isGongliFestival(dt); }

    // The screen cats.
    void intcatSize();
    void intiCatPosition();
    void intiCatSay();
    /// Places the living cats of the slot list, compacting it on the first start of a day.
    void getOldCat();
    /// Places one cat: its body at position `position`, its button and its bubble.
    void creatCat(int position, const std::string& Icon, int level, const std::string& name,
                  const std::string& type, const std::string& Nickname, int index);
    /// Whether at least one cat is shown on the home page (a cat set to level 0 is hidden).
    bool anyCatShown() const;
    /// Applies the cat panel's level slider to the cat shown there.
    void ChangeScreenCatLevel();

    // Speech, the cat panel, stroking and comforting.
    void catsSay();
    void CatClikc(Node& buttonObject);
    /// Where cats' buttons overlap, the button of the cat whose drawn body is under the pointer and on
    /// top; `tapped` when no body is under it.
    Node& catButtonUnderPointer(Node& tapped);
    void LeftCat();
    void rightCat();
    void StartTouch();
    void EndTouch();
    void AnweiPost();
    void ChangeCatInfo();
    void destoryShowCat();
    void LoveShow();
    void SayTipShow();
    void SayTipHide();
    /// Leaves the cat panel: applies the slider, removes the preview and hides the panel.
    void closeCatPanel();
    /// The picture a record shows, from the picture sets of the panels.
    std::string pictureName(const CatPicture& picture) const;

    /// The home controller of a scene (on its root "Canvas"), or nullptr in a scene without one.
    static MainControl* of(const Scene& scene);
    /// The page or panel object of an entry of `Canvasbackground`, or nullptr when it is not set.
    Node* canvasPage(CanvasPage entry) const;

    /// Why the last `SaveNewCat` failed, in plain words; empty after a success.
    const std::string& lastSaveError() const override { return m_lastSaveError; }

    CatJournal& journal();
    JournalEvents& journalEvents() { return m_events; }
    /// Half the canvas's width and height in canvas units.
    Vec2 canvasHalfSize() const;
    /// The page object of a page index (−1 album, 1 calendar and settings).
    Node* page(int index) const;

    /// When the local date is no longer the one shown, does what a start on the new day does: the date
    /// and festival labels, the first-start-of-the-day rules, the cats' remaining levels (a cat whose days
    /// are up leaves) and the slot compaction. Runs once a minute and on every resume.
    void checkDayChange();
    /// Tucks the tutorial's current hint away until the next page change (a tap on its card).
    void closeTeachHint();

    void awake() override;
    void start() override;
    void update() override;
    void onPause(bool paused) override;

private:
    const FestivalCalendar& festivals() const;
    void wallsAndSizes();
    /// Hands the album's date-range picker a fresh range table of six zeros.
    void giveRangeTable();
    void followDrag();
    void stepFrames(bool& showing, float& counter, int& frame, float step,
                    const std::vector<std::string>& frames, const NodeRef& canvas);
    void moveLocalX(Node& node, float x);
    void tutorialFilterStep();
    /// Shows each shown step hint's card ("Card") only on its page, outside every panel, unless tucked away.
    void showTutorialCards();
    bool anyDragBlockerShown() const;
    void showOverlay(const NodeRef& overlay, float alpha, double seconds);
    void showPreview(const std::string& picture);
    std::string speechLine(const std::string& type, const std::string& nickname);
    void showTip(const char* thanks);
    Node* catPanel() const;
    /// Opens the cat panel on the cat `step` places along the home screen's list, wrapping round.
    void openNeighbour(int step);
    float canvasPerPixel() const;
    /// The canvas's height in canvas units.
    float canvasHeight() const;
    /// A picture's own size in world units (1 × 1 for an unknown name).
    Vec2 pictureSize(const std::string& picture) const;

    /// Starts the repeating speech timer unless it runs.
    void startSpeech();

    PerInstance<CatJournal> m_journal;
    bool m_speaking = false;
    /// The page on which the user tucked the tutorial's hint away; none while it is out.
    std::optional<int> m_hintClosedOnPage;
    /// The day (`DateTime::dayNumber`) whose date, festival and cats the home page shows.
    int64_t m_shownDay = 0;
    mutable PerInstance<FestivalCalendar> m_festivals;
    JournalEvents m_events;
    std::string m_lastSaveError;
    std::vector<std::string> m_activityPictures;
};

} // namespace purrnal
