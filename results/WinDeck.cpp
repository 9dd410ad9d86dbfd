/*
 * Builds a row of card copies and pays the win's experience to them. LoadCards fixes the amount
 * from the saved level, starts the staggered growth and schedules ShowStats, which walks the same
 * `_cards` list. LoadCards has to run once for a win: the list is not cleared, so a second run
 * would add the row again and pay its cards again.
 */
#include "results/WinDeck.h"

#include <string>

#include <fmt/format.h>

#include "battle/AllCardsSO.h"
#include "battle/CharacterDataSO.h"
#include "battle/Leveling.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerCardTemplate.h"
#include "battle/SavedDeckCards.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Template.h"
#include "platform/TweenManager.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "results/WinRules.h"

namespace results {

using platform::Node;

namespace {

// Equal to the growth time used in LoadCards, so one card starts as the one before it finishes. A
// longer growth would need a longer step, or the stats would appear on a card still growing.
constexpr double GrowStep = 0.3;
// Local to the card, which rests at scale 0.8: 150 up becomes 120 in the row's units.
constexpr platform::Vec3 LevelUpMarkerPlace{100, 150, 0};
constexpr platform::Vec3 ExpLabelPlace{0, -250, 0};

}  // namespace

void WinDeck::LoadCards() {
    auto& engine = GetEngine();
    const progress::SavedProgress progress(engine);
    int totalLevel = progress.TotalLevel();
    // A saved index of 4 gives 2 * 4 + 2 = 10, shown as "x10".
    _experience = WinExperience(totalLevel);
    if (auto* text = _totalExpText.Get()) text->SetText(fmt::format("x{0}", _experience));

    double delay = GrowStep;
    for (int slot = 0; slot < progress::SavedProgress::DeckSlots; ++slot) {
        // A character the content no longer holds is left out of the row.
        const battle::PlayerCardTemplate* prefab = battle::SavedDeckCards::Card(progress, _allCardsSO, slot);
        if (!prefab) continue;
        Node* copy = engine.Instantiate(*prefab, &GetNode());
        copy->SetLocalScale(0);  // hidden until it grows in
        engine.Tweens().Scale(*copy, platform::Vec3::Uniform(0.8f), 0.3).SetDelay(delay);
        _cards.emplace_back(copy->GetBehaviour<battle::PlayerCard>());
        // A skipped slot does not reach this line, so it leaves no gap in the rhythm.
        delay += GrowStep;
    }
    // With three cards the growth starts at 0.3, 0.6 and 0.9 s and this runs at 1.2 s, as the last
    // one ends.
    Invoke(delay, [this] { ShowStats(); });
}

void WinDeck::ShowStats() {
    auto& engine = GetEngine();
    for (const auto& weakCard : _cards) {
        battle::PlayerCard* card = weakCard.Get();
        if (!card || !card->CharacterData()) continue;
        const battle::CharacterDataSO& character = *card->CharacterData();
        Node& cardNode = card->GetNode();

        // The win's experience is added by hand because the character does not hold it yet. The
        // marker and the label are optional; the payment between them does not depend on either.
        if (_levelUpPrefab &&
            battle::ReachesLevelUp(character.Experience() + _experience, character.Level(), character.ExperienceStep())) {
            Node* marker = engine.Instantiate(*_levelUpPrefab, &cardNode);
            marker->SetLocalPosition(LevelUpMarkerPlace);
        }
        card->AddExpirience(_experience, true);

        if (_expTextPrefab) {
            // Read now: the card adds this win's experience only 0.8 s later.
            int experience = character.Experience();
            // With 8 experience, a win worth 4 and a threshold of 10, the label reads "8/10", not
            // "12/10".
            int needed = battle::LevelUpThreshold(character.Level(), character.ExperienceStep());
            Node* label = engine.Instantiate(*_expTextPrefab, &cardNode);
            label->SetLocalPosition(ExpLabelPlace);
            if (auto* text = label->GetBehaviour<platform::Text>())
                text->SetText(fmt::format("{0}/{1}", experience, needed));
        }
    }
}

void WinDeck::OnAfterFrame() {
    if (auto* layout = _horizLayoutGroup.Get()) layout->ForceLayout();
}

DECK_MEMBERS(WinDeck,
    // The catalogue prints the names of the cards it holds.
    DECK_SHOWN(_allCardsSO, self._allCardsSO ? platform::AsMember(self._allCardsSO->CardsPrefabs())
                                             : platform::MemberJson(nullptr)),
    DECK_SCENE_FIELD(_horizLayoutGroup),
    DECK_SCENE_FIELD(_totalExpText),
    DECK_SCENE_FIELD(_expTextPrefab),
    DECK_SCENE_FIELD(_levelUpPrefab),
    DECK_FIELD(_cards),
    DECK_FIELD(_experience))

}  // namespace results
