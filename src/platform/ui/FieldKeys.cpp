/*
 * Maps one editing key onto the matching InputField operation, with `shift` deciding whether caret
 * motions extend the selection. The clipboard is a string the caller keeps, so text copied from
 * one field can be pasted into another.
 */
#include "platform/ui/FieldKeys.h"

#include "platform/ui/InputField.h"

namespace purrnal {

void applyFieldKey(InputField& field, FieldKey key, bool shift, std::string& clipboard) {
    using Motion = InputField::Motion;
    const auto select = shift ? InputField::Select::Extend : InputField::Select::No;
    const bool hasSelection = field.selectionStart() != field.selectionEnd();
    switch (key) {
    case FieldKey::Left:
        return field.moveCaret(Motion::Left, select);
    case FieldKey::Right:
        return field.moveCaret(Motion::Right, select);
    case FieldKey::Up:
        return field.moveCaret(Motion::Up, select);
    case FieldKey::Down:
        return field.moveCaret(Motion::Down, select);
    case FieldKey::Home:
        return field.moveCaret(Motion::LineStart, select);
    case FieldKey::End:
        return field.moveCaret(Motion::LineEnd, select);
    case FieldKey::Backspace:
        return field.backspace();
    case FieldKey::Delete:
        return field.deleteForward();
    case FieldKey::Enter:
        if (field.multiLine)
            return field.insert("\n");
        return field.endEdit();
    case FieldKey::Escape:
        return field.blur();
    case FieldKey::SelectAll:
        return field.selectAll();
    case FieldKey::Copy:
    case FieldKey::Cut:
        // With nothing selected, Copy and Cut leave the old clipboard as it is. The return also
        // keeps Cut from reaching backspace, which would then act like the plain Backspace key.
        if (!hasSelection)
            return;
        // Read the selection before Cut removes it.
        clipboard = field.selectedText();
        if (key == FieldKey::Cut)
            field.backspace();
        return;
    case FieldKey::Paste:
        if (!clipboard.empty())
            field.insert(clipboard);
        return;
    }
}

} // namespace purrnal
