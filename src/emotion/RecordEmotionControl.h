#pragma once

#include "emotion/EmotionVocabulary.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Scheduler.h"

#include <string>
#include <vector>

namespace purrnal {

class JournalWriter;

/// The emotion panel: the positive / negative mode switch, the emotion field with its twelve suggestions,
/// the intensity, the name part and story, the get-cat dialog with its "new" badge, and the hand-over of
/// the prepared cat to the journal writer. On a festival day the first cat asked for is the festival's.
class RecordEmotionControl : public Cloneable<RecordEmotionControl, Behaviour> {
public:
    // --- Scene fields -----------------------------------------------------------------------------------
    NodeRef Circle;
    NodeRef Circlebackground;
    std::vector<std::string> circleSprites;
    NodeRef emotionLevelSlider;
    NodeRef inpuEmotion;
    std::vector<NodeRef> WordShow;
    std::vector<NodeRef> inputBackground;
    std::vector<std::string> festivalCats;
    std::vector<std::string> PoEmotionCats;
    std::vector<std::string> NeEmotionCats;
    std::vector<std::string> NeGoodEmotionCats;
    NodeRef getCatCanvas;
    NodeRef inputName;
    NodeRef inputStory;
    NodeRef miao;
    /// The get-cat dialog's line that says why an entry was not saved (hidden until one is not).
    NodeRef saveError;
    /// The label beside the intensity slider: its value and a word for it.
    NodeRef emotionLevelText;

    // --- State ------------------------------------------------------------------------------------------
    bool isPositive = true;
    int EmotionLevel = 1;
    EmotionVocabulary vocabulary;
    std::vector<std::string> ShowEmotionsWord;
    std::string festival;
    int spriteIndex = 0;
    std::string type;

    // --- Operations -------------------------------------------------------------------------------------
    void initEmotionWord() { vocabulary.initEmotionWord(); }
    void ChangePositiveOrNevigite();
    void InputEmotionChange();
    void EmotionButtonDown(Node& button);
    void ChangeEmotionLevel();
    void getWordNew();
    void AllRandomWord();
    void getCatPrepare();
    void getCatConfirm();
    void FreshOldEmotion();
    void isEmotion();
    void isfestival();
    void getFestival(int index);
    /// Closes the get-cat dialog without recording.
    void closeGetCatCanvas();
    /// Leaves the panel for the home page.
    void closeEmotionPanel();
    /// Shows and hides the writing guidance (`inputBackground`[1]).
    void openGuidance();
    void closeGuidance();

    // The draft: what the panel holds is kept in the store a few seconds after the last change and when
    // the app is paused or closed, and comes back when the panel opens, after a restart too. Confirming
    // the entry removes it, and so does a form cleared to nothing. Its keys start with DraftKeyPrefix.
    static constexpr std::string_view DraftKeyPrefix = "Draft";
    /// Seconds after the last change before the draft is kept.
    static constexpr double DraftDelay = 3;
    /// Something in the form changed: keeps the draft after DraftDelay.
    void formChanged();
    /// Keeps the form as the draft now (or removes the draft when the form is empty), if it changed.
    void saveDraft();

    void start() override;
    void onPause(bool paused) override;

private:
    JournalWriter* journalWriter() const;
    std::string emotionText() const;
    /// Today's festival as the main screen's label shows it ("" on an ordinary day).
    std::string festivalLabel() const;
    void showSuggestions();
    void showDialogPicture(const std::string& picture);
    void restoreDraft();
    void removeDraft();
    void showSaveError(const std::string& sentence);

    CallHandle m_draftCall;
    bool m_draftChanged = false;
    bool m_started = false;
    void showLevel();
    void playMeow();
};

} // namespace purrnal
