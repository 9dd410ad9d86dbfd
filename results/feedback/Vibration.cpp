/*
 * Maps four named strengths to fixed haptic pulses of the current engine, and does nothing when
 * there is none. The first two differ only in duration, 0.05 against 0.1.
 */
#include "results/feedback/Vibration.h"

#include "platform/Engine.h"
#include "platform/Haptics.h"

namespace results {
namespace {

void Pulse(float amplitude, float frequency, float duration) {
    if (auto* engine = platform::Engine::CurrentOrNull()) engine->GetHaptics().Vibrate(amplitude, frequency, duration);
}

}  // namespace

void Vibration::VibrateTic() { Pulse(0.2f, 0.66f, 0.05f); }
void Vibration::VibrateLittle() { Pulse(0.2f, 0.66f, 0.1f); }
void Vibration::VibrateMid() { Pulse(0.25f, 0.66f, 0.15f); }
void Vibration::VibrateHard() { Pulse(0.25f, 0.66f, 0.2f); }

}  // namespace results
