#pragma once
// A slider: a value between a minimum and a maximum, drawn as a track in the background colour
// over the node's rectangle with the part up to the value, from the left, in the fill colour
// (progress bars, the map's scroll bar). Listeners hear every change of the value.
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace platform {

class Slider : public Behaviour {
    DECK_BEHAVIOUR(Slider, Behaviour)
public:
    Slider() = default;
    Slider(float minValue, float maxValue, float value) : _min(minValue), _max(maxValue) { SetValue(value); }

    float Value() const { return _value; }
    // Held to min..max; ValueChanged runs when the held value differs from the old one.
    void SetValue(float value);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // Where the value stands between min and max, 0..1 (0 for an empty range).
    float NormalizedValue() const;

    Color FillColor() const { return _fillColor; }
    void SetFillColor(Color color) { _fillColor = color; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    Event<float>& ValueChanged() { return _valueChanged; }

    void DescribeMembers(Members& members) const override;
    // A reference to a slider prints its value.
    nlohmann::ordered_json ReferenceValue() const override;

private:
    float Held(float value) const;

    float _min = 0;
    float _max = 1;
    float _value = 0;
    Color _fillColor{0.35f, 0.8f, 0.35f, 1};
    Color _backgroundColor{0.15f, 0.15f, 0.2f, 1};
    Event<float> _valueChanged;
};

}  // namespace platform
