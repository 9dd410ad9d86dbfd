/*
 * Writes to the value are clamped first and announced only when that changes it; the fill fraction
 * is computed on demand.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/Members.h"

namespace platform {

float Slider::Held(float value) const {
    // NaN would pass through the clamp and, never equal to itself, raise the event on every set.
    if (std::isnan(value)) return _min;
    // std::clamp needs ordered bounds, so a reversed range swaps them.
    return _max >= _min ? std::clamp(value, _min, _max) : std::clamp(value, _max, _min);
}

void Slider::SetValue(float value) {
    float held = Held(value);
    if (held == _value) return;
    _value = held;
    _valueChanged.Raise(_value);
}

float Slider::NormalizedValue() const {
    if (_max == _min) return 0;
    // Signs cancel in a reversed range: 10..0 at 7 gives -3 / -10 = 0.3.
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

// Under the short names of the automation interface.
DECK_MEMBERS(Slider,
    DECK_SHOWN(value, self._value),
    DECK_SHOWN(minValue, self._min),
    DECK_SHOWN(maxValue, self._max))

nlohmann::ordered_json Slider::ReferenceValue() const { return FloatJson(_value); }

}  // namespace platform
