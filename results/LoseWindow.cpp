/*
 * On a loss, writes the level's coin reward to the panel's text and scales the panel to full size
 * between 0.6 and 1.1 s.
 */
#include "results/LoseWindow.h"

#include <fmt/format.h>

#include "feedback/CoinsCounter.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/TweenManager.h"
#include "platform/ui/Text.h"

namespace results {

using feedback::CoinsCounter;

void LoseWindow::StartActionOnLose() {
    int reward = 0;
    // Without a coin counter the reward stays 0 and the text reads "x0".
    if (auto* coins = CoinsCounter::Instance()) reward = coins->GetCurrentLevelReward();
    if (auto* text = _coinsText.Get()) text->SetText(fmt::format("x{0}", reward));
    GetEngine().Tweens().Scale(GetNode(), 1, 0.5).SetDelay(0.6);
}

DECK_MEMBERS(LoseWindow, DECK_SCENE_FIELD(_coinsText))

}  // namespace results
