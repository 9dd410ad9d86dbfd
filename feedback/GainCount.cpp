/*
 * Paces a gain as a coroutine with one callback per step, and writes numbers to a weakly held
 * label.
 */
#include "feedback/GainCount.h"

#include <string>

#include "platform/ui/Text.h"

namespace feedback {

namespace gain_count {

platform::Routine CountIn(int count, std::function<void()> countOne, std::function<void()> done) {
    co_await platform::WaitSeconds(FirstStepDelay);
    for (int i = 0; i < count; ++i) {
        countOne();
        co_await platform::WaitSeconds(StepInterval);
    }
    // With `count` 3 the steps come at about 1.0, 1.1 and 1.2 s, and this at 1.3 s.
    if (done) done();
}

void ShowNumber(const platform::Weak<platform::Text>& label, int value) {
    if (auto* text = label.Get()) text->SetText(std::to_string(value));
}

}  // namespace gain_count

}  // namespace feedback
