#pragma once

#include "platform/dates/DateTime.h"

#include <string>

namespace purrnal {

/// The lunar date of `day` as people write it: "农历正月初一", "农历闰六月十五", "农历腊月三十"; "" outside
/// the lunar calendar's range.
std::string lunarDayText(DateTime day);

} // namespace purrnal
