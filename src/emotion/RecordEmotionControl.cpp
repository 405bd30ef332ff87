/*
 * Runs an entry form from typing to a saved cat. A new emotion text or a mode switch refreshes the
 * suggestions and marks the draft changed, and a delayed call later writes the draft to the
 * key-value store. getCatPrepare turns the form into type, spriteIndex and the dialog's name and
 * picture; getCatConfirm hands these to the JournalWriter and clears the form and its draft once
 * the save succeeds, so preparation has to come first. Scene nodes are reached through NodeRef at
 * each use, and a step whose node or component is missing is skipped.
 */
#include "emotion/RecordEmotionControl.h"

#include "calendar/FestivalIndex.h"
#include "emotion/CatName.h"
#include "emotion/EmotionSuggestions.h"
#include "journal/CatType.h"
#include "mainscreen/JournalWriter.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Random.h"
#include "platform/time/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace purrnal {

namespace {

// The positive mode's guidance asks the user to savour the moment; the negative one to step back from it.
constexpr const char* kPositiveGuidance =
    "想象你是电影里面的主角，刚经历了一件重要的事情，把这件事用电影般的慢镜头回放一次，抓住每一个重要的细节，"
    "好好回味。\n对积极情绪品味得越透彻、越仔细，今后就更有可能触发积极的情绪，快速发现身边的幸福，提高生活的"
    "整体"
    "满意度。\n下面一些问题可以帮助你回味：\n事情发生时我正在哪里？在干什么？\n当时我和谁在一起?"
    "我当时是怎么想的？\n"
    "我准备把这件事情和谁分享？我打算怎么庆祝？\n这件事让我感受到了什么情绪？我怎么让这个情绪在我生活里更多地"
    "出现？";
constexpr const char* kNegativeGuidance =
    "为了避免强迫性思考，描述消极事件请采用第三人称。主语使用他/"
    "她，或你的名字。\n第三人称视角会让你从旁观者的角度"
    "分析，不再纠缠于感受和细节，而是着眼于客观的事实。降低焦虑水平，\n面对诱惑的时候，用第三人称能更好地自我"
    "控制，"
    "提升意志力。不要问“我想吃那块巧克力吗”，而是问“他/她想吃那块巧克力吗”。\n以下问题会帮助你：他/"
    "她当时时怎么想"
    "的？他/她为什么会因此感到难过？\n这表示他/她看重什么事情？这是否反应了他/她的价值观？\n他/"
    "她今后可以怎么做，来"
    "避免这种情况？他/她可以怎样从负面情绪中缓解过来？";

void setPicture(const NodeRef& ref, const std::string& picture) {
    if (Node* node = ref.get()) {
        if (auto* image = node->get<Image>())
            image->picture = picture;
    }
}

void setActive(const NodeRef& ref, bool active) {
    if (Node* node = ref.get())
        node->setActive(active);
}

// A missing node or InputField reads as an empty string, so callers cannot tell it from a field
// left blank.
std::string fieldText(const NodeRef& ref) {
    Node* node = ref.get();
    auto* field = node ? node->get<InputField>() : nullptr;
    return field ? field->text() : std::string();
}

void setFieldText(const NodeRef& ref, const std::string& text) {
    if (Node* node = ref.get()) {
        if (auto* field = node->get<InputField>())
            field->setText(text);
    }
}

} // namespace

JournalWriter* RecordEmotionControl::journalWriter() const {
    return JournalWriter::of(scene());
}

std::string RecordEmotionControl::emotionText() const {
    return fieldText(inpuEmotion);
}

// The mode is switched twice on purpose: isPositive ends as it began, but the pictures, the
// guidance, the knob and the suggestions have all been set for it. m_started is raised last, so
// formChanged ignores whatever the setup and the restored draft do to the form, and opening the
// panel schedules no save.
void RecordEmotionControl::start() {
    showLevel();
    initEmotionWord();
    getWordNew();
    ChangePositiveOrNevigite();
    ChangePositiveOrNevigite();
    restoreDraft();
    m_draftChanged = false;
    m_started = true;
}

void RecordEmotionControl::onPause(bool paused) {
    if (paused)
        saveDraft();
}

namespace {

// The draft's keys, one for each part of the form.
constexpr std::string_view kDraftWord = "DraftEmotionWord";
constexpr std::string_view kDraftName = "DraftEmotionName";
constexpr std::string_view kDraftStory = "DraftEmotionStory";
constexpr std::string_view kDraftLevel = "DraftEmotionLevel";
constexpr std::string_view kDraftPositive = "DraftEmotionPositive";
// restoreDraft looks for these keys and removeDraft erases them, so a new part of the draft needs
// its key here too; otherwise it would outlive the removal.
constexpr std::string_view kDraftKeys[] = {kDraftWord, kDraftName, kDraftStory, kDraftLevel, kDraftPositive};

} // namespace

void RecordEmotionControl::formChanged() {
    if (!m_started)
        return;
    m_draftChanged = true;
    Scheduler& scheduler = service<Scheduler>();
    // Each change replaces the pending call, so a run of typing ends in one save: changes at 0, 1
    // and 2 seconds lead to a save at 5.
    scheduler.cancel(m_draftCall);
    // The callback holds a node reference instead of `this` and looks the component up again when
    // it fires, so a panel that has gone by then is simply passed over.
    NodeRef self = &node();
    m_draftCall = scheduler.after(&node(), DraftDelay, [self] {
        if (Node* n = self.get())
            if (auto* c = n->get<RecordEmotionControl>())
                c->saveDraft();
    });
}

// A form with three empty texts, level 1 and the positive mode is the resting state and removes
// the draft; anything else, even a changed level alone, is written with all five keys.
void RecordEmotionControl::saveDraft() {
    if (!m_draftChanged)
        return;
    service<Scheduler>().cancel(m_draftCall);
    const std::string word = emotionText(), name = fieldText(inputName), story = fieldText(inputStory);
    // A draft that fails to reach the disk must not end the session: the form still holds it all.
    try {
        if (word.empty() && name.empty() && story.empty() && EmotionLevel == 1 && isPositive) {
            removeDraft();
        } else {
            KeyValueStore& store = service<KeyValueStore>();
            // The batch object lives to the end of the block, so the five writes are made while it
            // is open.
            auto batch = store.batch();
            store.setString(kDraftWord, word);
            store.setString(kDraftName, name);
            store.setString(kDraftStory, story);
            store.setInt(kDraftLevel, EmotionLevel);
            store.setInt(kDraftPositive, isPositive ? 1 : 0);
        }
        // This is reached only if the store did not throw. After a StoreError the flag stays set,
        // so the next saveDraft tries again.
        m_draftChanged = false;
    } catch (const StoreError& error) {
        std::fprintf(stderr, "purrnal: the draft was not kept: %s\n", error.what());
    }
}

// A StoreError is left to the caller; saveDraft and getCatConfirm both catch it and print it.
void RecordEmotionControl::removeDraft() {
    KeyValueStore& store = service<KeyValueStore>();
    auto batch = store.batch();
    for (std::string_view key : kDraftKeys)
        store.erase(key);
}

void RecordEmotionControl::restoreDraft() {
    KeyValueStore& store = service<KeyValueStore>();
    // One stored key is enough to count as a draft; with none the form keeps what start gave it.
    if (std::ranges::none_of(kDraftKeys, [&](std::string_view key) { return store.hasKey(key); }))
        return;
    // ChangePositiveOrNevigite toggles and cannot set a given mode, so it is called only when the
    // stored mode differs from the present one.
    if ((store.getInt(kDraftPositive) == 1) != isPositive)
        ChangePositiveOrNevigite();
    setFieldText(inpuEmotion, std::string(store.getString(kDraftWord)));
    setFieldText(inputName, std::string(store.getString(kDraftName)));
    setFieldText(inputStory, std::string(store.getString(kDraftStory)));
    // A stored level outside the slider's range is taken to its nearest end.
    EmotionLevel = std::clamp(store.getInt(kDraftLevel), 1, 5);
    if (Node* node = emotionLevelSlider.get()) {
        if (auto* slider = node->get<Slider>())
            slider->setValue(static_cast<float>(EmotionLevel), Notify::No);
    }
}

// An empty sentence hides the line and brings the title back; any other sentence does the reverse.
// The title is found as a sibling of the line, under the same parent.
void RecordEmotionControl::showSaveError(const std::string& sentence) {
    if (Node* line = saveError.get()) {
        line->setActive(!sentence.empty());
        // The reason stands in place of the dialog's title.
        if (Node* title = line->parent() ? line->parent()->child("Title") : nullptr)
            title->setActive(sentence.empty());
        if (Node* label = line->child("Text")) {
            if (auto* text = label->get<Text>())
                text->setText(sentence);
        }
    }
}

// The flag is flipped first because everything below reads it, including InputEmotionChange, which
// picks the word list by it.
void RecordEmotionControl::ChangePositiveOrNevigite() {
    isPositive = !isPositive;
    auto sprite = [&](size_t i) { return i < circleSprites.size() ? circleSprites[i] : std::string(); };
    // circleSprites holds pairs, the positive picture at the even index and the negative one after
    // it. The knob uses 0 or 1, its background 2 or 3, the input backgrounds 4 or 5 and the word
    // buttons 6 or 7. An index past the end gives an empty picture name.
    const size_t offset = isPositive ? 0 : 1;
    for (const NodeRef& label : WordShow) {
        if (Node* text = label.get(); text && text->parent()) {
            if (auto* image = text->parent()->get<Image>())
                image->picture = sprite(6 + offset);
        }
    }
    setPicture(Circle, sprite(0 + offset));
    setPicture(Circlebackground, sprite(2 + offset));
    if (Node* knob = Circle.get())
        service<Tweens>().moveLocal(*knob, {isPositive ? -106.f : 111.f, 0, 0}, 0.5);
    for (const NodeRef& background : inputBackground)
        setPicture(background, sprite(4 + offset));
    if (inputBackground.size() > 1) {
        if (Node* guidance = inputBackground[1].get() ? inputBackground[1].get()->child("Text") : nullptr) {
            if (auto* text = guidance->get<Text>())
                text->setText(isPositive ? kPositiveGuidance : kNegativeGuidance);
        }
    }
    InputEmotionChange();
    formChanged();
}

void RecordEmotionControl::showSuggestions() {
    // The loop runs over the labels, not the words, so labels beyond a short list are blanked and
    // keep nothing from a longer one.
    for (size_t i = 0; i < WordShow.size(); ++i) {
        if (Node* label = WordShow[i].get()) {
            if (auto* text = label->get<Text>())
                text->setText(i < ShowEmotionsWord.size() ? ShowEmotionsWord[i] : std::string());
        }
    }
}

void RecordEmotionControl::getWordNew() {
    std::string_view used = service<KeyValueStore>().getString(isPositive ? "HappyUsedWord" : "SadUsedWord");
    if (used.empty())
        AllRandomWord();
}

void RecordEmotionControl::AllRandomWord() {
    // The qualified name reaches the free function; without it the lookup would stop at this
    // member of the same name, which takes no arguments.
    ShowEmotionsWord = purrnal::AllRandomWord(vocabulary.wordsFor(isPositive), service<Random>());
    showSuggestions();
}

void RecordEmotionControl::InputEmotionChange() {
    formChanged();
    const std::string text = emotionText();
    if (text.empty()) {
        getWordNew();
        return;
    }
    ShowEmotionsWord = suggestionsFor(text, vocabulary.wordsFor(isPositive), service<Random>());
    showSuggestions();
}

// The word is read from the tapped button's own child named Text, so what lands in the emotion
// field is exactly what that button shows.
void RecordEmotionControl::EmotionButtonDown(Node& button) {
    Node* label = button.child("Text");
    auto* text = label ? label->get<Text>() : nullptr;
    if (text)
        setFieldText(inpuEmotion, text->text());
}

// The cast drops the fraction, so a slider value of 3.9 counts as level 3. EmotionLevel has to be
// updated before showLevel, which reads it.
void RecordEmotionControl::ChangeEmotionLevel() {
    if (Node* node = emotionLevelSlider.get()) {
        if (auto* slider = node->get<Slider>())
            EmotionLevel = static_cast<int>(slider->value());
    }
    formChanged();
    showLevel();
}

void RecordEmotionControl::showLevel() {
    static constexpr const char* kWords[] = {"轻轻的", "有一点", "挺明显", "很强烈", "超强烈"};
    Node* node = emotionLevelText.get();
    auto* text = node ? node->get<Text>() : nullptr;
    // The range check guards the array: level 3 reads entry 2 and shows "3 · 挺明显", while a level
    // outside 1 to 5 leaves the label as it was.
    if (text && EmotionLevel >= 1 && EmotionLevel <= 5)
        text->setText(std::to_string(EmotionLevel) + " · " + kWords[EmotionLevel - 1]);
}

void RecordEmotionControl::playMeow() {
    if (Node* sound = miao.get()) {
        if (auto* source = sound->get<AudioSource>())
            source->play();
    }
}

// getCatPrepare later reads the picture back from this same CatIcon node for the badge, so both
// must use the same path.
void RecordEmotionControl::showDialogPicture(const std::string& picture) {
    if (Node* dialog = getCatCanvas.get()) {
        if (Node* icon = dialog->find("CatBackground/CatIcon")) {
            if (auto* image = icon->get<Image>())
                image->picture = picture;
        }
    }
}

// spriteIndex takes the group even when the set has no picture for it; the dialog then keeps its
// earlier picture. A text outside the positive list gives 28, so PoEmotionCats needs 29 entries to
// show it.
void RecordEmotionControl::isEmotion() {
    spriteIndex = vocabulary.isEmotion(emotionText(), isPositive);
    const auto& set = isPositive ? PoEmotionCats : NeEmotionCats;
    if (spriteIndex >= 0 && spriteIndex < static_cast<int>(set.size()))
        showDialogPicture(set[static_cast<size_t>(spriteIndex)]);
}

// Without a writer the day counts as ordinary, and getCatPrepare goes by the emotion word.
std::string RecordEmotionControl::festivalLabel() const {
    JournalWriter* writer = journalWriter();
    return writer ? writer->todaysFestival() : std::string();
}

void RecordEmotionControl::isfestival() {
    festival = festivalLabel();
    if (std::optional<int> index = festivalIndex(festival))
        getFestival(*index);
}

void RecordEmotionControl::getFestival(int index) {
    // Each festival has two neighbouring pictures, positive then negative: index 3 gives picture 6
    // in the positive mode and 7 in the negative one.
    const int picture = isPositive ? 2 * index : 2 * index + 1;
    spriteIndex = picture;
    type = isPositive ? CatType::FestivalPositive : CatType::FestivalNegative;
    if (picture >= 0 && picture < static_cast<int>(festivalCats.size()))
        showDialogPicture(festivalCats[static_cast<size_t>(picture)]);
}

void RecordEmotionControl::getCatPrepare() {
    KeyValueStore& store = service<KeyValueStore>();
    festival = festivalLabel();
    // The stored flag limits the festival cat: the first call with a festival label sets it to 1,
    // and while it stays set later calls take the emotion path.
    if (store.getInt("Festival") != 0 || festival.empty()) {
        isEmotion();
        type = "EmotionCat";
    } else {
        store.setInt("Festival", 1);
        // This general type is set before isfestival because getFestival replaces it with the
        // positive or negative one when the label has an index; set afterwards, it would overwrite
        // that choice.
        type = CatType::Festival;
        isfestival();
    }
    // Type and spriteIndex are settled by now; the rest fills in and opens the dialog.
    Node* dialog = getCatCanvas.get();
    if (!dialog)
        return;
    if (Node* title = dialog->find("CatBackground/Title")) {
        if (auto* text = title->get<Text>())
            text->setText(type == "EmotionCat" || festival.empty() ? "你的猫咪来啦"
                                                                   : festival + "的猫咪来啦");
    }
    // The finished name is kept in this label alone, and getCatConfirm takes it from there.
    if (Node* name = dialog->find("CatBackground/Name/Text")) {
        if (auto* text = name->get<Text>())
            text->setText(buildCatName(fieldText(inputName), emotionText()));
    }
    Node* icon = dialog->find("CatBackground/CatIcon");
    Node* badge = dialog->find("CatBackground/new");
    if (icon && icon->get<Image>() && badge) {
        // The picture name itself is the store key of its seen mark, so the picture must be chosen
        // before this point. A stored 0 shows the badge and is then turned into 1, so the same
        // picture comes without the badge next time.
        const std::string& picture = icon->get<Image>()->picture;
        const bool seen = store.getInt(picture) != 0;
        badge->setActive(!seen);
        if (!seen)
            store.setInt(picture, 1);
    }
    dialog->setActive(true);
    playMeow();
}

void RecordEmotionControl::getCatConfirm() {
    JournalWriter* main = journalWriter();
    Node* dialog = getCatCanvas.get();
    if (!main || !dialog)
        return;
    // "EmotionCat" only marks an ordinary cat inside this class; it is recorded as positive or
    // negative by the mode, while festival types pass through unchanged.
    std::string recordType(type != "EmotionCat" ? type : isPositive ? CatType::Positive : CatType::Negative);
    Node* name = dialog->find("CatBackground/Name/Text");
    std::string catname = name && name->get<Text>() ? name->get<Text>()->text() : std::string();
    // A cat that was not saved keeps the dialog open with the reason, and the form keeps everything, so
    // that confirming again saves it once the cause is gone.
    if (!main->SaveNewCat(catname, emotionText(), EmotionLevel, recordType, spriteIndex,
                          fieldText(inputStory))) {
        showSaveError(main->lastSaveError());
        // Setting the flag makes saveDraft write at once, even if nothing has changed since the
        // last save.
        m_draftChanged = true;
        saveDraft();
        return;
    }
    showSaveError("");
    dialog->setActive(false);
    // A save still waiting from the last keystrokes belongs to the entry just recorded, so it is
    // cancelled before the draft goes.
    service<Scheduler>().cancel(m_draftCall);
    m_draftChanged = false;
    // The cat is already saved here, so a store failure is only printed and the form is still
    // cleared.
    try {
        removeDraft();
    } catch (const StoreError& error) {
        std::fprintf(stderr, "purrnal: the draft was not removed: %s\n", error.what());
    }
    // Back to the home page, where the new cat drops in, with a clean form for the next entry.
    setFieldText(inpuEmotion, "");
    // FreshOldEmotion leaves the emotion field alone and saves what remains as the draft, so the
    // field has to be emptied before it; a word still there would be kept as a new draft.
    FreshOldEmotion();
    playMeow();
    closeEmotionPanel();
}

void RecordEmotionControl::closeGetCatCanvas() {
    // Clearing the error also puts the title back for the next time the dialog opens. The form is
    // not touched.
    showSaveError("");
    if (Node* dialog = getCatCanvas.get())
        dialog->setActive(false);
}

// Brings the name, story, mode and level back to the resting values that saveDraft tests for. The
// emotion word stays, so a caller who wants an empty form clears it first.
void RecordEmotionControl::FreshOldEmotion() {
    setFieldText(inputName, "");
    setFieldText(inputStory, "");
    if (!isPositive)
        ChangePositiveOrNevigite();
    EmotionLevel = 1;
    if (Node* node = emotionLevelSlider.get()) {
        if (auto* slider = node->get<Slider>())
            slider->setValue(1);
    }
    // What is left of the form is the draft now; nothing left removes it.
    m_draftChanged = true;
    saveDraft();
}

} // namespace purrnal

namespace purrnal {

void RecordEmotionControl::closeEmotionPanel() {
    node().setActive(false);
}

// Entry 1 is the background whose Text child the mode switch fills, so the guidance already suits
// the current mode when it is shown. A shorter list makes this do nothing.
void RecordEmotionControl::openGuidance() {
    if (inputBackground.size() > 1)
        setActive(inputBackground[1], true);
}

void RecordEmotionControl::closeGuidance() {
    if (inputBackground.size() > 1)
        setActive(inputBackground[1], false);
}

} // namespace purrnal
