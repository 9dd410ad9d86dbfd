#pragma once

namespace platform {
class Haptics;
}  // namespace platform

namespace feedback {

// The four haptic patterns of the game: one constant vibration each, through the haptics facility
// the caller hands in (its engine's). The patterns read no setting themselves; the facility's
// global switch (turned by the settings menu) silences all of them.
//
//   VibrateTic     0.2 amplitude, 0.66 frequency, 0.05 s  (picks, taps, scene buttons)
//   VibrateLittle  0.2,  0.66, 0.1 s                      (bonus cards, each star of a win)
//   VibrateMid     0.25, 0.66, 0.15 s                     (a fight with one card dead)
//   VibrateHard    0.25, 0.66, 0.2 s                      (a fight with both cards dead)
struct Vibration {
    static void VibrateTic(platform::Haptics& haptics);
    static void VibrateLittle(platform::Haptics& haptics);
    static void VibrateMid(platform::Haptics& haptics);
    static void VibrateHard(platform::Haptics& haptics);
};

}  // namespace feedback
