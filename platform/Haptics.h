#pragma once
// The haptics facility: a constant vibration of an amplitude (0..1), a frequency (0..1) and a
// duration, behind one global switch. This base class records each pulse (none while switched
// off, nor while recording is off: see RecentRecords); the window build rumbles an attached game
// controller.
#include <vector>

#include "platform/RecentRecords.h"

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
        _felt.Add({amplitude, frequency, duration});
        Rumble(amplitude, frequency, duration);
    }

    // Every pulse since the last call, in order (the newest RecentRecords::Capacity of them).
    std::vector<HapticPulse> TakeFelt() { return _felt.Take(); }
    // On by default; off, pulses are not recorded (and what was recorded is forgotten).
    bool IsRecording() const { return _felt.IsOn(); }
    void SetRecording(bool on) { _felt.SetOn(on); }

protected:
    virtual void Rumble(float /*amplitude*/, float /*frequency*/, float /*duration*/) {}

private:
    bool _enabled = true;
    RecentRecords<HapticPulse> _felt;
};

}  // namespace platform
