/*
 * Polls the battle from OnFrame: AtRest rules out the moments when something is still pending,
 * then NothingCanChange copies the living heroes and the front row into plain values for the
 * stalemate rule. A positive answer sets a one-way flag, grows the notice and schedules EndLevel,
 * which activates the lose finish.
 */
#include "results/StalemateEnd.h"

#include <vector>

#include "battle/Card.h"
#include "battle/CardsSequenceMover.h"
#include "battle/CharacterDataSO.h"
#include "battle/EnemyCard.h"
#include "battle/FinishAction.h"
#include "battle/GameDeck.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerCardMover.h"
#include "battle/Stalemate.h"
#include "battle/StartWindow.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Text.h"
#include "results/UpgradeStatsPopup.h"

namespace results {

bool StalemateEnd::AtRest() const {
    const auto* finish = _finishAction.Get();
    const auto* mover = _mover.Get();
    const auto* start = _startWindow.Get();
    // A missing finish action or mover counts as not at rest, so the level is left running. A
    // missing start window or popup just gives nothing to wait for.
    if (!finish || finish->IsActivated() || !mover || !mover->CanUse()) return false;
    if (start && !start->IsClosed()) return false;
    if (const auto* popup = _upgradePopup.Get(); popup && popup->ChoicesPending()) return false;
    return true;
}

bool StalemateEnd::NothingCanChange() const {
    const auto* field = _field.Get();
    const auto* deck = _gameDeck.Get();
    // Without a field or a deck there is nothing to judge, and false keeps the level going.
    if (!field || !deck) return false;
    std::vector<battle::FighterStats> heroes;
    for (const auto& child : deck->GetNode().Children()) {
        const auto* card = child->GetBehaviour<battle::PlayerCard>();
        // Dead heroes, cards without character data and children that are not player cards stay
        // out of the snapshot.
        if (!card || card->CurrentLivesCount() <= 0 || !card->CharacterData()) continue;
        heroes.push_back({card->CurrentLivesCount(), card->CharacterData()->CurrentDamage(),
                          card->CharacterData()->CurrentArmor()});
    }
    std::vector<battle::FrontRowCard> front;
    for (int slot = 0; slot < 3; ++slot) {
        const battle::Card* card = field->CardsFirstRaw().GetCard(slot).Get();
        // Empty and inactive slots are skipped, so the list can hold fewer than three entries and
        // an entry's index is not its slot number.
        if (!card || !card->IsActive) continue;
        // A card that is not an enemy goes in with the flag true and default stats; its own
        // numbers are not read.
        if (const auto* enemy = dynamic_cast<const battle::EnemyCard*>(card))
            front.push_back({false, {enemy->LivesCount(), enemy->Damage(), enemy->Armor()}});
        else
            front.push_back({true, {}});
    }
    return battle::NoMoveChangesAnything(heroes, front);
}

void StalemateEnd::OnFrame() {
    if (_isNoticed || !AtRest() || !NothingCanChange()) return;
    // Set before the delay starts, so later frames stop at the check above and EndLevel is
    // scheduled once.
    _isNoticed = true;
    platform::Log::Info("No move can change the field: the level is lost");
    if (auto* notice = _notice.Get()) GetEngine().Tweens().Scale(*notice, 1, NoticeGrowSeconds);
    Invoke(NoticeSeconds, [this] { EndLevel(); });
}

void StalemateEnd::EndLevel() {
    if (auto* notice = _notice.Get()) GetEngine().Tweens().Scale(*notice, 0, NoticeGrowSeconds);
    // Written before Activate, so the reason is in place by the time the finish is acted on.
    if (auto* reason = _loseReason.Get()) reason->SetText(LoseReason);
    if (auto* finish = _finishAction.Get()) finish->Activate(battle::FinishType::Lose);
}

DECK_MEMBERS(StalemateEnd,
    DECK_SCENE_FIELD(_field),
    DECK_SCENE_FIELD(_gameDeck),
    DECK_SCENE_FIELD(_mover),
    DECK_SCENE_FIELD(_finishAction),
    DECK_SCENE_FIELD(_startWindow),
    DECK_SCENE_FIELD(_upgradePopup),
    DECK_SCENE_FIELD(_notice),
    DECK_SCENE_FIELD(_loseReason),
    DECK_FIELD(_isNoticed))

}  // namespace results
