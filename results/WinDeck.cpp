#include "results/WinDeck.h"

#include <string>

#include <fmt/format.h>

#include "battle/AllCardsSO.h"
#include "battle/CharacterDataSO.h"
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

namespace results {

using platform::Node;

namespace {

constexpr double GrowStep = 0.3;
constexpr platform::Vec3 LevelUpMarkerPlace{100, 150, 0};
constexpr platform::Vec3 ExpLabelPlace{0, -250, 0};

}  // namespace

void WinDeck::LoadCards() {
    auto& engine = GetEngine();
    const progress::SavedProgress progress(engine);
    int totalLevel = progress.TotalLevel();
    _experience = 2 * totalLevel + 2;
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
        delay += GrowStep;
    }
    Invoke(delay, [this] { ShowStats(); });
}

void WinDeck::ShowStats() {
    auto& engine = GetEngine();
    for (const auto& weakCard : _cards) {
        battle::PlayerCard* card = weakCard.Get();
        if (!card || !card->CharacterData()) continue;
        const battle::CharacterDataSO& character = *card->CharacterData();
        Node& cardNode = card->GetNode();

        if (_levelUpPrefab && _experience + character.Experience() >= character.ExperienceStep() * character.Level()) {
            Node* marker = engine.Instantiate(*_levelUpPrefab, &cardNode);
            marker->SetLocalPosition(LevelUpMarkerPlace);
        }
        card->AddExpirience(_experience, true);

        if (_expTextPrefab) {
            // Read now: the card adds this win's experience only 0.8 s later.
            int experience = character.Experience();
            int needed = character.ExperienceStep() * character.Level();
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

void WinDeck::DescribeMembers(platform::Members& m) const {
    // The catalogue prints the names of the cards it holds.
    if (_allCardsSO) m.Field("_allCardsSO", _allCardsSO->CardsPrefabs());
    else m.Field("_allCardsSO", nullptr);
    m.Field("_horizLayoutGroup", _horizLayoutGroup);
    m.Field("_totalExpText", _totalExpText);
    m.Field("_expTextPrefab", _expTextPrefab);
    m.Field("_levelUpPrefab", _levelUpPrefab);
    m.Field("_cards", _cards);
    m.Field("_experience", _experience);
}

}  // namespace results
