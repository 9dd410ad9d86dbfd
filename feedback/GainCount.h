#pragma once
// What the coin and experience counters share besides their flying images: a gain is counted in
// one at a time, the first 1 s after the gain and then one every 0.1 s, and the label shows the
// count as a plain number. The counters differ only in what one step adds and in what happens
// when the count ends (the coins are saved, the experience is not).
#include <functional>

#include "platform/Routine.h"
#include "platform/Weak.h"

namespace platform {
class Text;
}  // namespace platform

namespace feedback {

namespace gain_count {

inline constexpr double FirstStepDelay = 1;
inline constexpr double StepInterval = 0.1;

// Calls `countOne` `count` times on that rhythm, then `done` (if any) 0.1 s after the last step;
// with `count` 0 or less it only waits the first delay. Started as a routine of the counter, it
// ends with it.
platform::Routine CountIn(int count, std::function<void()> countOne, std::function<void()> done = {});

// Shows `value` as a decimal number on the label while it lives.
void ShowNumber(const platform::Weak<platform::Text>& label, int value);

}  // namespace gain_count

}  // namespace feedback
