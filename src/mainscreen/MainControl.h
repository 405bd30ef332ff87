#pragma once

#include "calendar/FestivalCalendar.h"
#include "mainscreen/CanvasPage.h"
#include "journal/CatJournal.h"
#include "mainscreen/JournalEvents.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/PerInstance.h"
#include "platform/scene/Vector.h"

#include <string>
#include <vector>

namespace purrnal {

/// The controller of the diary's one scene, on the root "Canvas": start-up, the frame loop (tilt gravity,
/// page drags, the home filter swipe, the heart and festival frames, the stroking hand), the interface
/// colours, the tutorial, today's date and festival, and the journal writer. Its scene fields are filled
/// by the scene builder before the first frame; the code never assigns them.
class MainControl : public Cloneable<MainControl, Behaviour> {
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
    void ButtonDownPlay();
    /// The journal writer: appends a record and tells the screens. Returns false when the record could not
    /// be stored (the journal is damaged or the store refused the write); `lastSaveError()` then says why
    /// in one sentence for the user, and nothing was changed.
    bool SaveNewCat(const std::string& catname, const std::string& Nickname, int level,
                    const std::string& type, int sprite, const std::string& think);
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
    /// Applies the cat panel's level slider to the cat shown there.
    void ChangeScreenCatLevel();

    // Speech, the cat panel, stroking and comforting.
    void catsSay();
    void CatClikc(Node& buttonObject);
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
    const std::string& lastSaveError() const { return m_lastSaveError; }

    CatJournal& journal();
    JournalEvents& journalEvents() { return m_events; }
    /// The page object of a page index (−1 album, 1 calendar and settings).
    Node* page(int index) const;

    void awake() override;
    void start() override;
    void update() override;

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
    bool anyDragBlockerShown() const;
    void showOverlay(const NodeRef& overlay, float alpha, double seconds);
    void showPreview(const std::string& picture);
    std::string speechLine(const std::string& type, const std::string& nickname);
    void showTip(const char* thanks);
    Node* catPanel() const;
    /// Opens the cat panel on the cat `step` places along the home screen's list, wrapping round.
    void openNeighbour(int step);
    float canvasPerPixel() const;
    /// A picture's own size in world units (1 × 1 for an unknown name).
    Vec2 pictureSize(const std::string& picture) const;

    PerInstance<CatJournal> m_journal;
    mutable PerInstance<FestivalCalendar> m_festivals;
    JournalEvents m_events;
    std::string m_lastSaveError;
    std::vector<std::string> m_activityPictures;
};

} // namespace purrnal
