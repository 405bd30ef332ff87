/*
 * Edits a field's UTF-8 text around a caret and an anchor, both held as byte offsets. Typing and
 * both kinds of deletion go through replaceSelection(), which builds the whole new string and
 * hands it to change(); setText() ends there too. change() alone stores the text, collapses the
 * selection, refreshes the child nodes and then notifies. Caret motions touch only the two
 * offsets, so they notify nobody.
 */
#include "platform/ui/InputField.h"

#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf16.h"

#include <algorithm>

namespace purrnal {

namespace {

size_t lineStart(std::string_view text, size_t at) {
    // At 0 there is nothing to search, and `at - 1` would wrap round to npos and scan the whole
    // text. Starting one byte back puts a caret just behind a break on the new line: in "ab\ncd",
    // 3 gives 3.
    size_t nl = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    return nl == std::string_view::npos ? 0 : nl + 1;
}

size_t lineEnd(std::string_view text, size_t at) {
    size_t nl = text.find('\n', at);
    return nl == std::string_view::npos ? text.size() : nl;
}

// How many clusters lie between `from` and `to` (both cluster bounds, from ≤ to).
size_t clustersBetween(std::string_view text, size_t from, size_t to) {
    size_t count = 0;
    for (size_t at = from; at < to; at = nextGrapheme(text, at))
        ++count;
    return count;
}

// The offset `clusters` clusters after `from`, but not past `limit`.
size_t advanceClusters(std::string_view text, size_t from, size_t clusters, size_t limit) {
    size_t at = from;
    for (; clusters > 0 && at < limit; --clusters)
        at = nextGrapheme(text, at);
    return std::min(at, limit);
}

} // namespace

void InputField::setText(std::string text, Notify notify) {
    if (characterLimit > 0 && utf16Length(text) > characterLimit)
        text = graphemePrefix(text, characterLimit);
    // Taken before the call, since `text` may already be moved from when the other arguments are
    // evaluated.
    const size_t end = text.size();
    change(std::move(text), end, notify);
}

void InputField::change(std::string text, size_t caret, Notify notify) {
    // Done before the equality check, so that typing "a" over a selected "a" still drops the
    // selection.
    m_caret = m_anchor = std::min(caret, text.size());
    if (text == m_text) {
        syncLabel();
        return;
    }
    m_text = std::move(text);
    syncLabel();
    if (notify == Notify::Yes && onValueChanged)
        onValueChanged(m_text);
}

void InputField::replaceSelection(std::string_view with) {
    const size_t start = selectionStart(), end = selectionEnd();
    std::string added(with);
    if (characterLimit > 0) {
        // Whatever the rest of the text leaves of the limit; what does not fit is not typed.
        const size_t kept =
            utf16Length(m_text) - utf16Length(std::string_view(m_text).substr(start, end - start));
        // With a limit of 10, 8 units of text and 3 of them selected, 5 are kept and 5 may come
        // in. The comparison comes first because the unsigned subtraction would wrap once the kept
        // text exceeds the limit.
        added = kept >= characterLimit ? std::string() : graphemePrefix(added, characterLimit - kept);
    }
    std::string text = m_text.substr(0, start) + added + m_text.substr(end);
    change(std::move(text), start + added.size(), Notify::Yes);
}

void InputField::insert(std::string_view typed) {
    std::string added(typed);
    // Removed before breaks become spaces, so that "\r\n" yields one space and not two.
    std::erase(added, '\r');
    if (!multiLine)
        std::replace(added.begin(), added.end(), '\n', ' ');
    replaceSelection(added);
}

void InputField::backspace() {
    if (m_anchor == m_caret)
        m_anchor = previousGrapheme(m_text, m_caret);
    replaceSelection({});
}

void InputField::deleteForward() {
    if (m_anchor == m_caret)
        m_anchor = nextGrapheme(m_text, m_caret);
    replaceSelection({});
}

void InputField::moveCaret(Motion motion, Select select) {
    const bool hadSelection = m_anchor != m_caret;
    size_t to = m_caret;
    switch (motion) {
    case Motion::Left:
        // Without Shift, a selection collapses to its start; with it, the caret steps on.
        to = hadSelection && select == Select::No ? selectionStart() : previousGrapheme(m_text, m_caret);
        break;
    case Motion::Right:
        to = hadSelection && select == Select::No ? selectionEnd() : nextGrapheme(m_text, m_caret);
        break;
    case Motion::LineStart:
        to = lineStart(m_text, m_caret);
        break;
    case Motion::LineEnd:
        to = lineEnd(m_text, m_caret);
        break;
    case Motion::Up:
    case Motion::Down: {
        const size_t start = lineStart(m_text, m_caret);
        // Counted afresh on each move, so passing through a short line shortens the column for the
        // next one.
        const size_t column = clustersBetween(m_text, start, m_caret);
        if (motion == Motion::Up) {
            to = start == 0 ? 0 : lineStart(m_text, start - 1);
            if (start > 0)
                to = advanceClusters(m_text, to, column, start - 1);
        } else {
            const size_t end = lineEnd(m_text, m_caret);
            // Down from offset 3 in "abcd\nef" has column 3, but the next line ends after two
            // clusters, so the caret lands at 7. On the last line it goes to the end of the text.
            to = end == m_text.size() ? end
                                      : advanceClusters(m_text, end + 1, column, lineEnd(m_text, end + 1));
        }
        break;
    }
    }
    m_caret = to;
    if (select == Select::No)
        m_anchor = m_caret;
}

void InputField::selectAll() {
    m_anchor = 0;
    m_caret = m_text.size();
}

void InputField::focus() {
    if (interactable)
        m_focused = true;
}

void InputField::endEdit() {
    // Focus is dropped before the callback runs, so a handler that asks focused() already gets
    // false.
    m_focused = false;
    m_composition.clear();
    m_anchor = m_caret;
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
