#pragma once

#include <string_view>
#include <vector>

namespace purrnal {

/// The names of the sounds the diary plays, all made by synthesiseSound: "meow", "click", "chime" (a new
/// cat), "pop" (a heart), "purr" (stroking), "tick" (the minute picker) and "ding" (an activity done).
const std::vector<std::string_view>& soundNames();

/// One sound as mono samples in −1 … 1 at `sampleRate`; empty for an unknown name. Pure and
/// deterministic: the same name and rate always give the same samples.
std::vector<float> synthesiseSound(std::string_view name, int sampleRate);

} // namespace purrnal
