#pragma once

#include "platform/scene/Component.h"

#include <optional>

namespace purrnal {

/// The number a display element stands for (a day's share of good moods, a bar's height), so that the
/// scene dump, scripts and tests read it as the node's "value". Empty when the element stands for nothing
/// (a day without entries); the dump then gives no value.
class Gauge : public Cloneable<Gauge> {
public:
    std::optional<float> value;
};

} // namespace purrnal
