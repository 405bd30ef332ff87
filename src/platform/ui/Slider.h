#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Notify.h"

#include <functional>

namespace purrnal {

/// A horizontal slider from `minValue` to `maxValue`. With `wholeNumbers` its value is always rounded to
/// an integer. Its handle is the child "Handle", its filled part the child "Fill" (both optional).
class Slider : public Cloneable<Slider> {
public:
    std::function<void(float)> onValueChanged;
    bool interactable = true;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    /// Sets the range (and whole numbers), clamping the value without notifying.
    void setRange(float min, float max, bool wholeNumbers);

    float value() const { return m_value; }
    /// Clamps (and rounds) the value; fires onValueChanged when asked and the value changed.
    void setValue(float value, Notify notify = Notify::Yes);
    /// The value at a fraction 0..1 of the track, as a drag along it gives.
    void setNormalizedValue(float fraction, Notify notify = Notify::Yes);
    float normalizedValue() const;

private:
    float constrain(float value) const;

    float m_min = 0;
    float m_max = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
};

} // namespace purrnal
