/*
 * Passes fixed amplitude, frequency and duration to the given haptics; the duration grows from
 * pattern to pattern, while the amplitude steps up once, between VibrateLittle and VibrateMid.
 */
#include "feedback/Vibration.h"

#include "platform/Haptics.h"

namespace feedback {

void Vibration::VibrateTic(platform::Haptics& haptics) { haptics.Vibrate(0.2f, 0.66f, 0.05f); }
void Vibration::VibrateLittle(platform::Haptics& haptics) { haptics.Vibrate(0.2f, 0.66f, 0.1f); }
void Vibration::VibrateMid(platform::Haptics& haptics) { haptics.Vibrate(0.25f, 0.66f, 0.15f); }
void Vibration::VibrateHard(platform::Haptics& haptics) { haptics.Vibrate(0.25f, 0.66f, 0.2f); }

}  // namespace feedback
