/*
 * Holds a value within an ordered range; fractions of the track are turned into values and pass
 * through the same constraint and change check.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

void Slider::setRange(float min, float max, bool wholeNumbers) {
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    m_wholeNumbers = wholeNumbers;
    m_value = constrain(m_value);
}

float Slider::constrain(float value) const {
    value = std::clamp(value, m_min, m_max);
    return m_wholeNumbers ? std::round(value) : value;
}

void Slider::setValue(float value, Notify notify) {
    float next = constrain(value);
    // Compared after rounding, so a whole-number drag from 3.2 to 3.4 stays at 3 and fires
    // nothing.
    if (next == m_value)
        return;
    m_value = next;
    if (notify == Notify::Yes && onValueChanged)
        onValueChanged(m_value);
}

void Slider::setNormalizedValue(float fraction, Notify notify) {
    setValue(m_min + std::clamp(fraction, 0.f, 1.f) * (m_max - m_min), notify);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    return m_max == m_min ? 0 : (m_value - m_min) / (m_max - m_min);
}

} // namespace purrnal
