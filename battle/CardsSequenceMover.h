#pragma once
// The card field of a level. It lays out the first three rows of the level preset in front of
// the deck, and every time the player covers a card of the front row it drops (greys and slides
// away) the front row's other cards, moves the second and third rows forward, brings the next
// preset row in at the back and moves the progress bar. The move that passes the last preset
// row wins the level.
//
// Row counter c (`_currentPrefabsNumber`): 2 after the first layout (the preset row shown in the
// third row), +1 per move; a preset of N rows is won when c reaches N + 2, on the N-th move.
#include <functional>
#include <vector>

#include "battle/CardsRaw.h"
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Node;
}  // namespace platform

namespace battle {

class Card;
class FinishAction;
class LevelProgressBar;
class LevelsDataSO;

class CardsSequenceMover : public platform::Behaviour {
    DECK_BEHAVIOUR(CardsSequenceMover, platform::Behaviour)
public:
    static constexpr float BackgroundStep = 100;     // world units down per move
    static constexpr double BackgroundDuration = 1;
    static constexpr float PassedSlide = 2000;       // local units down for passed cards
    static constexpr double PassedDuration = 1.5;
    static constexpr double AdvanceDuration = 0.5;
    static constexpr float AdvanceDelayMin = 0.2f;   // the random delay of a moving card
    static constexpr float AdvanceDelayMax = 0.4f;
    static constexpr double NewRowDelay = 0.5;

    CardsSequenceMover() = default;

    // Builds the field of that level: backgrounds, progress bar and the first three rows.
    void SetLevelPreset(int number);
    // Advances the field by one row; subscribed to each front-row card's CoveredByPlayerCard.
    void MoveSequence(Card* coveredCard);

    int CurrentPrefabsNumber() const { return _currentPrefabsNumber; }
    const std::vector<CardsRawPreset>& CurrentCardsPrefabs() const { return _currentCardsPrefabs; }
    const CardsRaw& CardsFirstRaw() const { return _cardsFirstRaw; }
    const CardsRaw& CardsSecondRaw() const { return _cardsSecondRaw; }
    const CardsRaw& CardsThirdRaw() const { return _cardsThirdRaw; }

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<FinishAction> _finishAction;
    const LevelsDataSO* _levelsDataSO = nullptr;
    platform::Weak<LevelProgressBar> _levelProgressBar;
    platform::Weak<platform::Node> _backgroundTransform;
    std::vector<platform::Weak<platform::Image>> _backgrounds;
    // The anchors of the front, second and third row, one per slot in slot order.
    std::vector<platform::Weak<platform::Node>> _firstRaw;
    std::vector<platform::Weak<platform::Node>> _secondRaw;
    std::vector<platform::Weak<platform::Node>> _thirdRaw;

private:
    using Anchors = std::vector<platform::Weak<platform::Node>>;
    // What happens to each card of a row once it is placed, with its anchor.
    using CardStep = std::function<void(Card&, platform::Node& anchor)>;

    // Creates the cards of preset row `presetRow` at the anchors and holds them in `row` (an
    // anchorless or empty slot holds none); `then` runs for each card created.
    void CreateRow(int presetRow, const Anchors& anchors, CardsRaw& row, const CardStep& then);
    // Moves the cards of `from` forward onto the anchors of the row in front, which `to` then
    // holds: each grows to its anchor's scale and flies to it after a random delay; `then` runs
    // for each card that moves.
    void AdvanceRow(const CardsRaw& from, const Anchors& anchors, CardsRaw& to, const CardStep& then);
    // A copy of slot `slot` of preset row `row` at the anchor's world position and rotation,
    // under this node, with the anchor's local scale; nullptr for an empty slot.
    Card* CreateCard(int row, int slot, platform::Node& anchor);
    // Puts a front-row card into play: MoveSequence hears its cover, and it becomes playable.
    void Engage(Card& card);

    std::vector<CardsRawPreset> _currentCardsPrefabs;
    CardsRaw _cardsFirstRaw;
    CardsRaw _cardsSecondRaw;
    CardsRaw _cardsThirdRaw;
    int _currentPrefabsNumber = 0;
};

}  // namespace battle
