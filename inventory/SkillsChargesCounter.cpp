/*
 * Keeps one character's unspent charges in _currentCount and saves the count whenever it is spent
 * from or added to. SetCharacterName comes first, because spending and adding save under the name
 * it stores. All three then refresh the text through ShowValues and the upgrade buttons through
 * CheckButtons.
 */
#include "inventory/SkillsChargesCounter.h"

#include "inventory/TutorialCalls.h"
#include "platform/ClampedMath.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"

namespace inventory {

using progress::SavedProgress;

void SkillsChargesCounter::SetCharacterName(const std::string& name) {
    _currentCharacterName = name;
    _currentCount = SavedProgress(GetEngine()).SkillCharges(name);
    ShowValues();
    CheckButtons();
}

bool SkillsChargesCounter::TryGetCharges(int count) {
    // All or nothing: with 2 charges left, a request for 3 spends none and returns false.
    const bool spent = _currentCount >= count;
    if (spent) _currentCount -= count;
    SavedProgress(GetEngine()).SetSkillCharges(_currentCharacterName, _currentCount);
    ShowValues();
    CheckButtons();
    return spent;
}

void SkillsChargesCounter::AddCharges(int count) {
    _currentCount = platform::ClampedAdd(_currentCount, count);
    SavedProgress(GetEngine()).SetSkillCharges(_currentCharacterName, _currentCount);
    ShowValues();
    CheckButtons();
}

void SkillsChargesCounter::ShowValues() {
    platform::Text* text = _countText.Get();
    if (!text) return;
    text->SetText(std::to_string(_currentCount));
    // Stops a pop still running from the previous change, so two tweens never drive the text's
    // scale together.
    GetEngine().Tweens().Kill(text->GetNode());
    GetEngine().Tweens().Scale(text->GetNode(), 1.0f, 0.3).From(0.0f);
}

void SkillsChargesCounter::CheckButtons() {
    if (_currentCount <= 0) {
        PutButtonsAway();
        return;
    }
    auto& tweens = GetEngine().Tweens();
    for (auto& weak : _upgradeButtons) {
        platform::Button* button = weak.Get();
        if (!button) continue;
        platform::Node& node = button->GetNode();
        tweens.Kill(node);
        tweens.Scale(node, 1.0f, 0.3);
        // The delay equals the length of the growth above, so the pulse starts from full size
        // instead of competing with it for the scale.
        tweens.Scale(node, 0.9f, 0.3).SetDelay(0.3).SetLoops(-1, platform::LoopType::Yoyo);
        button->SetInteractable(true);
    }
    // Reached only with at least one charge, so the hint never points at buttons that are put
    // away.
    TutorialCalls::ShowDopStep(SkillUpgradeDopStep);
}

// The count and name stay loaded, so a later CheckButtons can bring the buttons back.
void SkillsChargesCounter::HideValues() { PutButtonsAway(); }

void SkillsChargesCounter::PutButtonsAway() {
    auto& tweens = GetEngine().Tweens();
    for (auto& weak : _upgradeButtons) {
        platform::Button* button = weak.Get();
        if (!button) continue;
        tweens.Kill(button->GetNode());
        tweens.Scale(button->GetNode(), 0.0f, 0.5);
        // Takes effect at once, while the shrink still runs for 0.5 s.
        button->SetInteractable(false);
    }
}

DECK_MEMBERS(SkillsChargesCounter,
    DECK_SCENE_FIELD(_countText),
    DECK_SCENE_FIELD(_upgradeButtons),
    DECK_FIELD(_currentCount),
    DECK_FIELD(_currentCharacterName),
    DECK_PROPERTY(CurrentCount))

}  // namespace inventory
