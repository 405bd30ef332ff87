#pragma once

#include <string>

namespace purrnal {

class InputField;

/// The editing keys of a focused text field, whatever keyboard delivers them.
enum class FieldKey {
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Backspace,
    Delete,
    Enter,
    Escape,
    SelectAll,
    Copy,
    Cut,
    Paste,
};

/// Applies one editing key to a focused field: caret motion (extending the selection while `shift` is
/// held), deletion, Enter (a line break in a multi-line field, the end of the edit in a one-line one),
/// Escape (leaves without ending the edit), select all, and the clipboard through `clipboard`: Copy and
/// Cut put the selection there, Paste types what it holds.
void applyFieldKey(InputField& field, FieldKey key, bool shift, std::string& clipboard);

} // namespace purrnal
