#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Notify.h"

#include <functional>
#include <string>

namespace purrnal {

/// A one- or multi-line text field. Its text shows in the child "Text" (a plain label: what a user types
/// is never read as markup) and, while empty, the child "Placeholder". Lengths and the character limit
/// count 16-bit units; a cut never splits a surrogate pair.
class InputField : public Cloneable<InputField> {
public:
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    /// 0 = no limit.
    size_t characterLimit = 0;
    bool multiLine = false;
    bool interactable = true;

    const std::string& text() const { return m_text; }
    /// Replaces the text (cut to the limit); fires onValueChanged when asked and the text changed.
    void setText(std::string text, Notify notify = Notify::Yes);
    /// Text typed or pasted at the end, as the keyboard delivers it.
    void insert(std::string_view typed);
    /// Removes the last character (both units of a surrogate pair).
    void backspace();

    bool focused() const { return m_focused; }
    void focus();
    /// Leaves the field; fires onEndEdit with the text.
    void endEdit();
    /// Leaves the field without onEndEdit (Escape).
    void blur() { m_focused = false; }

    /// Text being composed by an input method, shown after the text but not part of it yet.
    const std::string& composition() const { return m_composition; }
    void setComposition(std::string composition) { m_composition = std::move(composition); }

private:
    void syncLabel();

    std::string m_text;
    std::string m_composition;
    bool m_focused = false;
};

} // namespace purrnal
