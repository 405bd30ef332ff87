#include "activities/FittedText.h"

#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace purrnal {

std::string fittedText(const std::string& text, float ems) {
    float used = 0;
    size_t i = 0, lastFit = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        used += length >= 3 ? 1.f : 0.55f;
        // The last place where the ellipsis still fits after the cut.
        if (used > ems - 1 && lastFit == 0)
            lastFit = i;
        if (used > ems)
            return text.substr(0, lastFit) + "…";
        i += length;
    }
    return text;
}

void showFitted(Node* label, const std::string& text, int lines) {
    Node* node = label && !label->get<Text>() ? label->child("Text") : label;
    auto* t = node ? node->get<Text>() : nullptr;
    const auto* rect = node ? node->get<UiRect>() : nullptr;
    if (!t)
        return;
    // Words wrap before the line is quite full, so a wrapped line holds a little less.
    const float ems = rect && t->fontSize() > 0 ? rect->size().x / t->fontSize() *
                                                      (lines > 1 ? 0.9f * static_cast<float>(lines) : 1.f)
                                                : 1e9f;
    std::string shown = fittedText(text, ems);
    if (t->text() != shown)
        t->setText(std::move(shown));
}

} // namespace purrnal
