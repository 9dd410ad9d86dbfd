#pragma once
// The haptics facility: a constant vibration of an amplitude (0..1), a frequency (0..1) and a
// duration, behind one global switch. This base class records each pulse (none while switched
// off); the window build rumbles an attached game controller.
#include <utility>
#include <vector>

namespace platform {

struct HapticPulse {
    float amplitude;
    float frequency;
    float duration;
};

class Haptics {
public:
    virtual ~Haptics() = default;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    void Vibrate(float amplitude, float frequency, float duration) {
        if (!_enabled) return;
        _felt.push_back({amplitude, frequency, duration});
        Rumble(amplitude, frequency, duration);
    }

    std::vector<HapticPulse> TakeFelt() { return std::exchange(_felt, {}); }

protected:
    virtual void Rumble(float /*amplitude*/, float /*frequency*/, float /*duration*/) {}

private:
    bool _enabled = true;
    std::vector<HapticPulse> _felt;
};

}  // namespace platform
