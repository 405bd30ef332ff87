/*
 * Exercises the input controls without a window by calling their methods and comparing state and
 * callbacks. Each test builds its own scene, adds a control to a node and usually records what the
 * callbacks deliver, so a missing report and a surplus one both show up. The text field tests
 * cover caret, selection, length limit and focus, first directly and then through key commands
 * that share a clipboard string. The slider, picker and button tests look at clamping, at repeated
 * values and at when a click reaches its handler.
 */
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FieldKeys.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollPicker.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace purrnal;

TEST(InputField, NotifiesOnRealChangesAndMirrorsItsLabel) {
    Scene scene("ui");
    Node& node = scene.createRoot("inpuEmotion");
    Text& label = node.addChild("Text").add<Text>();
    Node& placeholder = node.addChild("Placeholder");
    InputField& field = node.add<InputField>();
    std::vector<std::string> changes;
    field.onValueChanged = [&](const std::string& t) { changes.push_back(t); };

    field.insert("开");
    field.insert("心");
    field.setText("开心");
    field.setText("安", Notify::No);
    // Two reports for four edits: setting the text already there is no change, and the last edit
    // asks for silence. The label follows the silent edit all the same.
    EXPECT_EQ(changes, (std::vector<std::string>{"开", "开心"}));
    EXPECT_EQ(label.text(), "安");
    EXPECT_FALSE(placeholder.activeSelf());
    field.setText("");
    EXPECT_TRUE(placeholder.activeSelf());
}

TEST(InputField, LimitAndBackspaceKeepSurrogatePairsWhole) {
    Scene scene("ui");
    InputField& field = scene.createRoot("field").add<InputField>();
    // The limit counts UTF-16 units. Two cats take one each and the emoji takes two, four in
    // total, so the emoji is dropped whole instead of being cut at three.
    field.characterLimit = 3;
    field.setText("猫猫😺");
    EXPECT_EQ(field.text(), "猫猫");
    // Zero lifts the limit, so the emoji is there for backspace to remove.
    field.characterLimit = 0;
    field.setText("猫😺");
    field.backspace();
    EXPECT_EQ(field.text(), "猫");
}

TEST(InputField, EditsAtTheCaretWholeClusterByCluster) {
    const std::string thumbs = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"; // one cluster, four units
    using M = InputField::Motion;
    using S = InputField::Select;
    struct Case {
        const char* what;
        std::string start;
        // Runs right after setText, which leaves the caret at the end of the text. The caret moves
        // in the cases count from there.
        std::function<void(InputField&)> edit;
        std::string expected;
    };
    const Case cases[] = {
        {"backspace takes a skin-toned emoji whole", "猫" + thumbs, [](InputField& f) { f.backspace(); },
         "猫"},
        {"typing lands at the caret", "开心",
         [](InputField& f) {
             f.moveCaret(M::Left);
             f.insert("啊");
         },
         "开啊心"},
        {"a caret step passes a cluster whole", thumbs + "猫",
         [](InputField& f) {
             f.moveCaret(M::LineStart);
             // One step has to pass all four units of the emoji. A shorter one would leave
             // deleteForward inside it, and the cat would survive.
             f.moveCaret(M::Right);
             f.deleteForward();
         },
         thumbs},
        {"Shift-selection is replaced by what is typed", "今天很好",
         [](InputField& f) {
             f.moveCaret(M::Left, S::Extend);
             // Two extending steps from the end select the last two characters, which the insert
             // then replaces.
             f.moveCaret(M::Left, S::Extend);
             f.insert("不错");
         },
         "今天不错"},
        {"select all and backspace empties", "一二\n三",
         [](InputField& f) {
             f.selectAll();
             f.backspace();
         },
         ""},
        {"up keeps the column", "ab\ncd",
         [](InputField& f) {
             // From the end of "cd" this gives column 1, and going up lands between "a" and "b".
             f.moveCaret(M::Left);
             f.moveCaret(M::Up);
             f.insert("!");
         },
         "a!b\ncd"},
        {"down from the first line", "ab\ncd",
         [](InputField& f) {
             f.moveCaret(M::Up);
             f.moveCaret(M::LineStart);
             f.moveCaret(M::Down);
             // The caret is at the start of "cd" here, so extending to the line's end selects just
             // that line and leaves the break before it alone.
             f.moveCaret(M::LineEnd, S::Extend);
             f.insert("x");
         },
         "ab\nx"},
    };
    for (const Case& c : cases) {
        Scene scene("ui");
        InputField& field = scene.createRoot("field").add<InputField>();
        field.multiLine = true;
        field.setText(c.start);
        c.edit(field);
        EXPECT_EQ(field.text(), c.expected) << c.what;
    }
}

TEST(InputField, TypingPastTheLimitKeepsWhatFitsAndNeverSplitsACluster) {
    Scene scene("ui");
    InputField& field = scene.createRoot("field").add<InputField>();
    field.characterLimit = 4;
    field.setText("开心");
    // Two units are free and the thumb without its skin tone would fill them, but half a cluster
    // is not accepted, so the text stays as it was.
    field.insert("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"); // four units: none fit whole
    EXPECT_EQ(field.text(), "开心");
    field.moveCaret(InputField::Motion::LineStart);
    // Four units arrive where two fit: the new text is shortened, and the text behind the caret is
    // not pushed out.
    field.insert("好多好多");
    EXPECT_EQ(field.text(), "好多开心") << "typing in the middle keeps the rest";
    // The caret is a byte offset into the UTF-8 text, here 6 for two three-byte characters.
    EXPECT_EQ(field.caret(), std::string("好多").size());
}

TEST(InputField, EndEditReportsTextAndSingleLineDropsBreaks) {
    Scene scene("ui");
    InputField& field = scene.createRoot("field").add<InputField>();
    std::string ended;
    field.onEndEdit = [&](const std::string& t) { ended = t; };
    field.focus();
    field.insert("a\nb");
    field.endEdit();
    EXPECT_EQ(ended, "a b");
    EXPECT_FALSE(field.focused());
}

TEST(Slider, WholeNumbersRoundAndClampAndNotifyOnlyOnChange) {
    Scene scene("ui");
    Slider& slider = scene.createRoot("emotionLevelSlider").add<Slider>();
    slider.setRange(1, 5, true);
    std::vector<float> values;
    slider.onValueChanged = [&](float v) { values.push_back(v); };
    slider.setValue(2.4f);
    slider.setValue(2.2f);
    slider.setValue(9);
    slider.setNormalizedValue(0);
    slider.setValue(3, Notify::No);
    // 2.4 rounds to 2 and is reported, 2.2 rounds to the same 2 and is not, 9 is clamped to 5, and
    // normalized 0 is the low end, 1. The silent 3 changes the value only.
    EXPECT_EQ(values, (std::vector<float>{2, 5, 1}));
    EXPECT_EQ(slider.value(), 3);
}

TEST(ScrollPicker, SelectionChangedFiresOnlyOnRealChanges) {
    Scene scene("ui");
    ScrollPicker& picker = scene.createRoot("MinutePicker").add<ScrollPicker>();
    picker.setCells({"1", "2", "3"});
    std::vector<int> changes;
    picker.onSelectionChanged = [&](int i) { changes.push_back(i); };
    picker.previous();
    picker.next();
    picker.next();
    picker.next();
    picker.select(2);
    picker.dragBy(-1.6f);
    // The picker starts at index 0, so previous() does nothing. Of three next() calls the last is
    // stopped at index 2, and selecting 2 again is no change. The drag goes from 2 to 0.4, which
    // settles on 0 with a single report.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
}

TEST(Button, DisabledOrNonInteractableSwallowsTheClick) {
    Scene scene("ui");
    Button& button = scene.createRoot("getCatPrepare").add<Button>();
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    EXPECT_TRUE(button.click());
    button.interactable = false;
    EXPECT_FALSE(button.click());
    // Restored first, so that the next refusal can come only from the enabled flag.
    button.interactable = true;
    button.enabled = false;
    EXPECT_FALSE(button.click());
    EXPECT_EQ(clicks, 1);
}

namespace {

// Being cloneable gives an instantiated panel a Counter of its own, which lets the test tell whose
// handler target was called.
struct Counter : Cloneable<Counter> {
    int clicks = 0;
};

} // namespace

TEST(Button, AWiredCopyCallsItsOwnCopysTargetAndAGoneTargetNothing) {
    Scene scene("ui");
    Node& root = scene.createRoot("root");
    Node& panel = root.addChild("panel");
    panel.add<Counter>();
    Button& button = panel.addChild("ok").add<Button>();
    button.target = &panel;
    // The handler captures nothing and works on the target it is handed. A captured reference to
    // the panel would still point at the original after copying.
    button.onAction = [](Node& target, Node& self) {
        EXPECT_EQ(self.parent(), &target);
        target.get<Counter>()->clicks += 1;
    };
    Node& copy = scene.instantiate(panel, root);
    EXPECT_TRUE(copy.child("ok")->get<Button>()->click());
    EXPECT_EQ(copy.get<Counter>()->clicks, 1);
    EXPECT_EQ(panel.get<Counter>()->clicks, 0) << "the original's controller is not called by the copy";

    Node& loose = root.addChild("loose");
    Button& orphan = loose.add<Button>();
    orphan.target = &panel;
    orphan.onAction = [](Node& target, Node&) { target.get<Counter>()->clicks += 1; };
    // The orphan button sits outside the panel, so it outlives its target. The destroy is only
    // queued until flushDestroys() runs.
    scene.destroy(panel);
    scene.flushDestroys();
    EXPECT_FALSE(orphan.click()) << "a destroyed target is never called";
}

TEST(FieldKeys, EnterBreaksAStorysLineAndKeepsTheFocusButEndsAOneLineEdit) {
    Scene scene("ui");
    InputField& story = scene.createRoot("inputStory").add<InputField>();
    story.multiLine = true;
    story.focus();
    // Passed by reference to the key calls: Cut writes it and Paste reads it.
    std::string clipboard;
    story.insert("下雨了");
    applyFieldKey(story, FieldKey::Enter, false, clipboard);
    story.insert("带了伞");
    EXPECT_EQ(story.text(), "下雨了\n带了伞");
    EXPECT_TRUE(story.focused()) << "the keys after Enter still reach the story";

    applyFieldKey(story, FieldKey::Home, false, clipboard);
    // The true flag makes End extend the selection, so Home, End and Cut together take the second
    // line's text and leave its line break.
    applyFieldKey(story, FieldKey::End, true, clipboard);
    applyFieldKey(story, FieldKey::Cut, false, clipboard);
    EXPECT_EQ(clipboard, "带了伞");
    applyFieldKey(story, FieldKey::Up, false, clipboard);
    applyFieldKey(story, FieldKey::Home, false, clipboard);
    // The caret has gone up from the emptied second line to the start of the first, so the cut
    // text lands in front of it.
    applyFieldKey(story, FieldKey::Paste, false, clipboard);
    EXPECT_EQ(story.text(), "带了伞下雨了\n");

    InputField& word = scene.createRoot("inpuEmotion").add<InputField>();
    word.focus();
    applyFieldKey(word, FieldKey::Enter, false, clipboard);
    EXPECT_FALSE(word.focused());
}
