#pragma once

// Readable test messages for the dates types; GoogleTest finds these through the types' namespace.

#include "platform/dates/DateTimeText.h"
#include "platform/dates/LunarCalendar.h"

#include <ostream>

namespace purrnal {

inline std::ostream& operator<<(std::ostream& out, const DateTime& moment) {
    return out << toStoredText(moment);
}

inline std::ostream& operator<<(std::ostream& out, const LunarDate& date) {
    return out << "lunar " << date.year << " month index " << date.monthIndex << " day " << date.day;
}

} // namespace purrnal
