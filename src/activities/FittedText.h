#pragma once

#include <string>

namespace purrnal {

class Node;

/// What of `text` fits in `ems` font sizes of line, with "…" when it was cut: wide characters (CJK,
/// emoji) count one em, others about half. For showing only; the text itself stays as it is.
std::string fittedText(const std::string& text, float ems);
/// Shows `text` in a label (a Text on `label` or on its child "Text"), cut to what fits `lines` lines of
/// the label's box.
void showFitted(Node* label, const std::string& text, int lines = 1);

} // namespace purrnal
