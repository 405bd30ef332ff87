/*
 * Gives each touch event type its name, as a view of a string literal that stays valid for the
 * whole run.
 */
#include "input/TouchType.h"

namespace Quillfen::Event {

std::string_view touchTypeName(TouchType type) {
    switch (type) {
    case TouchType::TouchBegin:
        return "TouchBegin";
    case TouchType::Touch:
        return "Touch";
    case TouchType::TouchEnd:
        return "TouchEnd";
    case TouchType::Click:
        return "Click";
    case TouchType::DoubleClick:
        return "DoubleClick";
    case TouchType::LongPressBegin:
        return "LongPressBegin";
    case TouchType::LongPress:
        return "LongPress";
    case TouchType::LongPressEnd:
        return "LongPressEnd";
    case TouchType::TwoFingerBegin:
        return "TwoFingerBegin";
    case TouchType::TwoFinger:
        return "TwoFinger";
    case TouchType::TwoFingerEnd:
        return "TwoFingerEnd";
    }
    // Reached only by a value cast to TouchType that matches no enumerator, such as 150.
    return "";
}

} // namespace Quillfen::Event
