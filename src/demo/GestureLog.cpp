/*
 * Keeps a bounded list of touch events as text and places dots over active fingers. Listeners
 * registered at start pass each event to the log, which extends an earlier line or appends a new
 * one, then rewrites the whole text. The dots take no part in this: each late update reads the
 * finger table afresh.
 */
#include "demo/GestureLog.h"

#include "input/EasyInput.h"
#include "platform/device/DeviceInput.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace Quillfen {

using Event::TouchType;

namespace {

bool repeatsEveryFrame(TouchType type) {
    return type == TouchType::Touch || type == TouchType::LongPress || type == TouchType::TwoFinger;
}

} // namespace

void GestureLog::visitRefs(const purrnal::RefVisitor& visit) {
    visit(eventLog);
    for (purrnal::NodeRef& dot : fingerDots)
        visit(dot);
}

void GestureLog::start() {
    Event::EasyInput* input = Event::EasyInput::Instance(scene());
    if (!input)
        return;
    for (TouchType type : Event::kAllTouchTypes) {
        // Each listener holds its own copy of the type and finds the log through the node
        // reference, so an event is dropped when that no longer resolves.
        input->AddGlobalListener(type, [owner = node().ref(), type](Event::EventData& data) {
            if (purrnal::Node* n = owner.get())
                if (auto* log = n->get<GestureLog>())
                    log->record(type, data);
        });
    }
    show();
}

void GestureLog::record(TouchType type, const Event::EventData& data) {
    bool pair = Event::isTwoFingerType(type);
    Line line{type, pair || !data.currentTouch ? 0 : data.currentTouch->touch.fingerId};
    if (pair) {
        line.distance = data.currentTwoFingerDistance;
        line.change = data.deltaTwoFingerDistance;
    }
    if (repeatsEveryFrame(type)) {
        // Continue this finger's run unless another event of the finger came since.
        for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
            // Pair events also carry finger 0, so the pair test keeps them apart from finger 0's
            // own lines.
            bool sameFinger = Event::isTwoFingerType(it->type) == pair && it->finger == line.finger;
            if (!sameFinger)
                continue;
            if (it->type == type) {
                ++it->count;
                it->distance = line.distance;
                // The distance is replaced but the change adds up: steps of +2.0 and -0.5 show as
                // +1.5.
                it->change += line.change;
                show();
                return;
            }
            // Another repeating type does not end the run: after Touch ×5 and LongPress ×3, the
            // next Touch makes the first line ×6. A one-off event of this finger does, and a new
            // line starts.
            if (!repeatsEveryFrame(it->type))
                break;
        }
    }
    m_lines.push_back(line);
    // A run whose line has been dropped here starts again at a count of 1.
    while (m_lines.size() > maxLines)
        m_lines.pop_front();
    show();
}

std::string GestureLog::format(const Line& line) {
    std::string text = std::string(Event::touchTypeName(line.type)) + " " + std::to_string(line.finger);
    if (Event::isTwoFingerType(line.type)) {
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, " distance %.1f change %+.1f", line.distance, line.change);
        text += numbers;
    }
    if (line.count > 1)
        text += " ×" + std::to_string(line.count);
    return text;
}

std::vector<std::string> GestureLog::lines() const {
    std::vector<std::string> out;
    for (const Line& line : m_lines)
        out.push_back(format(line));
    return out;
}

void GestureLog::show() {
    purrnal::Node* node = eventLog.get();
    auto* text = node ? node->get<purrnal::Text>() : nullptr;
    if (!text)
        return;
    std::string joined;
    for (const std::string& line : lines())
        joined += (joined.empty() ? "" : "\n") + line;
    text->setText(joined.empty() ? "…" : joined);
}

void GestureLog::lateUpdate() {
    Event::EasyInput* input = Event::EasyInput::Instance(scene());
    auto* device = scene().services().find<purrnal::DeviceInput>();
    size_t used = 0;
    if (input && device) {
        for (const auto& [finger, record] : input->eventData().touchDictionary) {
            // Dots are handed out in table order, not by finger number, so the label tells which
            // finger a dot follows.
            purrnal::Node* dot = used < fingerDots.size() ? fingerDots[used].get() : nullptr;
            if (!record.isActive || !dot)
                continue;
            purrnal::Vec2 at = purrnal::pointerToCanvas(scene(), device->state(), record.touch.position);
            dot->setLocalPosition({at.x, at.y, 0});
            dot->setActive(true);
            if (auto* label = dot->child("Text"))
                label->get<purrnal::Text>()->setText(std::to_string(finger));
            ++used;
        }
    }
    // Hides the dots left over, which is all of them when the input or the device is missing.
    for (size_t i = used; i < fingerDots.size(); ++i) {
        if (purrnal::Node* dot = fingerDots[i].get())
            dot->setActive(false);
    }
}

} // namespace Quillfen
