#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Notify.h"

#include <algorithm>
#include <functional>
#include <string>

namespace purrnal {

/// A one- or multi-line text field with a caret and a selection. Its text shows in the child "Text" (a
/// plain label: what a user types is never read as markup) and, while empty, the child "Placeholder".
/// Lengths and the character limit count 16-bit units; a cut, a caret step and a backspace never split
/// a character as the user sees it (a grapheme cluster: an emoji with a skin tone, a flag).
/// The caret and the selection's anchor are byte offsets into the UTF-8 text, always on cluster bounds.
class InputField : public Cloneable<InputField> {
public:
    /// Where a caret motion goes. Up and Down keep the caret's place in its line roughly (by clusters).
    enum class Motion { Left, Right, Up, Down, LineStart, LineEnd };
    /// Whether a caret motion extends the selection (Shift held) or drops it.
    enum class Select { No, Extend };

    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    /// 0 = no limit.
    size_t characterLimit = 0;
    bool multiLine = false;
    bool interactable = true;

    const std::string& text() const { return m_text; }
    /// Replaces the text (cut to the limit) and puts the caret at its end; fires onValueChanged when
    /// asked and the text changed.
    void setText(std::string text, Notify notify = Notify::Yes);
    /// Text typed or pasted at the caret, replacing the selection; a single-line field turns line breaks
    /// into spaces. What passes the limit is left out.
    void insert(std::string_view typed);
    /// Removes the selection, or the character before the caret.
    void backspace();
    /// Removes the selection, or the character after the caret (the Delete key).
    void deleteForward();
    void moveCaret(Motion motion, Select select = Select::No);
    void selectAll();

    size_t caret() const { return m_caret; }
    /// The selection as [start, end) byte offsets; empty when start == end.
    size_t selectionStart() const { return std::min(m_anchor, m_caret); }
    size_t selectionEnd() const { return std::max(m_anchor, m_caret); }
    std::string selectedText() const {
        return m_text.substr(selectionStart(), selectionEnd() - selectionStart());
    }

    bool focused() const { return m_focused; }
    void focus();
    /// Leaves the field; fires onEndEdit with the text.
    void endEdit();
    /// Leaves the field without onEndEdit (Escape).
    void blur() { m_focused = false; }

    /// Text being composed by an input method, shown at the caret but not part of the text yet.
    const std::string& composition() const { return m_composition; }
    void setComposition(std::string composition) { m_composition = std::move(composition); }

private:
    void replaceSelection(std::string_view with);
    void change(std::string text, size_t caret, Notify notify);
    void syncLabel();

    std::string m_text;
    std::string m_composition;
    size_t m_caret = 0;
    size_t m_anchor = 0;
    bool m_focused = false;
};

} // namespace purrnal
