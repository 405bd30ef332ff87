#include "platform/ui/InputField.h"

#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf16.h"

namespace purrnal {

void InputField::setText(std::string text, Notify notify) {
    if (characterLimit > 0 && utf16Length(text) > characterLimit)
        text = utf16Prefix(text, characterLimit);
    if (text == m_text) {
        syncLabel();
        return;
    }
    m_text = std::move(text);
    syncLabel();
    if (notify == Notify::Yes && onValueChanged)
        onValueChanged(m_text);
}

void InputField::insert(std::string_view typed) {
    std::string added(typed);
    if (!multiLine) {
        for (char& c : added) {
            if (c == '\n' || c == '\r')
                c = ' ';
        }
    }
    setText(m_text + added);
}

void InputField::backspace() {
    // Cutting one unit off the end never splits a pair: the whole last character goes.
    if (!m_text.empty())
        setText(utf16Prefix(m_text, utf16Length(m_text) - 1));
}

void InputField::focus() {
    if (interactable)
        m_focused = true;
}

void InputField::endEdit() {
    m_focused = false;
    m_composition.clear();
    if (onEndEdit)
        onEndEdit(m_text);
}

void InputField::syncLabel() {
    Node& self = node();
    if (Node* label = self.child("Text")) {
        if (Text* text = label->get<Text>())
            text->setText(m_text);
    }
    if (Node* placeholder = self.child("Placeholder"))
        placeholder->setActive(m_text.empty());
}

} // namespace purrnal
