#pragma once

#include <string_view>

namespace Quillfen::Event {

/// The touch events the toolkit recognises. The values are part of the interface: above 200 are the
/// two-finger events, which only global listeners hear.
enum class TouchType : int {
    TouchBegin = 101,
    Touch = 102,
    TouchEnd = 103,
    Click = 104,
    DoubleClick = 105,
    LongPressBegin = 106,
    LongPress = 107,
    LongPressEnd = 108,
    TwoFingerBegin = 201,
    TwoFinger = 202,
    TwoFingerEnd = 203,
};

/// Every type, in the order the listener tables are built.
inline constexpr TouchType kAllTouchTypes[] = {
    TouchType::TouchBegin,     TouchType::TouchEnd,       TouchType::Touch,        TouchType::Click,
    TouchType::DoubleClick,    TouchType::LongPressBegin, TouchType::LongPress,    TouchType::LongPressEnd,
    TouchType::TwoFingerBegin, TouchType::TwoFinger,      TouchType::TwoFingerEnd,
};

/// Whether a type is one of the two-finger events (above 200 and at most 203).
inline bool isTwoFingerType(TouchType type) {
    int value = static_cast<int>(type);
    return value > 200 && value <= 203;
}

/// The type's name as written above ("TwoFingerBegin"); "" for a value that names no type.
std::string_view touchTypeName(TouchType type);

} // namespace Quillfen::Event
