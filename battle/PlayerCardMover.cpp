/*
 * Turns two taps into one move. OnTap chooses by the kind of card hit: SelectCard remembers a hero
 * and its place, and StartMove flies that hero to a field card and then runs the step OnTap handed
 * it. The step goes on to ReturnAfterPickUp or FightCards, whose last tween calls EndMove. _canUse
 * is the lock they share: StartMove clears it and EndMove sets it, each together with the deck's
 * layout flag. Tween callbacks hold weak references, since a card or the mover may be gone when
 * they run.
 */
#include "battle/PlayerCardMover.h"

#include <optional>

#include "battle/BonusCard.h"
#include "battle/CharacterDataSO.h"
#include "battle/EnemyCard.h"
#include "battle/Fight.h"
#include "battle/GameDeck.h"
#include "battle/MoneyCard.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerSkill.h"
#include "battle/SkillDataSO.h"
#include "feedback/DamageShower.h"
#include "feedback/SkillsShower.h"
#include "feedback/Vibration.h"
#include "platform/ClampedMath.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "shell/PlayEffect.h"
#include "tutorial/Tutorial.h"

namespace battle {
namespace {

constexpr float SelectedScale = 1.1f;
constexpr float RestingScale = 0.9f;
// The card lands a little below the field card's centre.
const platform::Vec3 LandingOffset{0, 50, 0};

}  // namespace

void PlayerCardMover::HintWhyNot(Card& card) {
    // During a move taps are simply not taken; between moves a tap on a card that cannot be
    // played says why, on the card itself, so that it never seems to go unheard.
    if (!_canUse) return;
    auto* captions = feedback::SkillsShower::Instance();
    if (!captions) return;
    // _canUse is true here, so an active card can only have been refused for want of a selected
    // hero. An inactive card gets the row caption even when no hero is selected either.
    captions->ShowDamageHP(card.IsActive ? "Pick a hero first" : "Front row only", card.GetNode(), 0);
}

void PlayerCardMover::OnTap(platform::Node& hit) {
    if (auto* playerCard = hit.GetBehaviour<PlayerCard>()) {
        if (!_canUse) return;
        // A second tap on the selected card neither restarts its tween nor records its place
        // again, but the tutorial step is still reported.
        if (_selectedCard.Get() != playerCard) SelectCard(*playerCard);
        ReportTutorialStep(6);
        return;
    }
    PlayerCard* selected = _selectedCard.Get();
    // A card that has left the front row (covered, or passed and sliding away) is out of play.
    if (const auto* card = hit.GetBehaviour<Card>(); card && card->HasLeftPlay()) return;
    if (auto* moneyCard = hit.GetBehaviour<MoneyCard>()) {
        if (!selected || !moneyCard->IsActive || !_canUse) return HintWhyNot(*moneyCard);
        // The step runs 0.6 s after the tap, so it holds the card weakly and checks it again
        // before taking the coins.
        platform::Weak<MoneyCard> money(moneyCard);
        StartMove(*moneyCard, [this, money] {
            if (!money) return;
            money->GetCardMoney();
            money->CoverByPlayerCard();
            feedback::Vibration::VibrateTic(GetEngine().GetHaptics());
            ReturnAfterPickUp();
        });
        ReportTutorialStep(7);
        return;
    }
    if (auto* bonusCard = hit.GetBehaviour<BonusCard>()) {
        if (!selected || !bonusCard->IsActive || !_canUse) return HintWhyNot(*bonusCard);
        platform::Weak<BonusCard> bonus(bonusCard);
        StartMove(*bonusCard, [this, bonus] {
            if (!bonus) return;
            bonus->ActivateCardBy(_selectedCard.Get());
            bonus->CoverByPlayerCard();
            ReturnAfterPickUp();
        });
        feedback::Vibration::VibrateLittle(GetEngine().GetHaptics());
        return;
    }
    if (auto* enemyCard = hit.GetBehaviour<EnemyCard>()) {
        if (!selected || !enemyCard->IsActive || !_canUse) return HintWhyNot(*enemyCard);
        platform::Weak<EnemyCard> enemy(enemyCard);
        StartMove(*enemyCard, [this, enemy] {
            if (enemy) FightCards(enemy.Get());
        });
        feedback::Vibration::VibrateTic(GetEngine().GetHaptics());
    }
}

void PlayerCardMover::SelectCard(PlayerCard& card) {
    auto& tweens = GetEngine().Tweens();
    // Only the newly selected card stays enlarged. After a finished move there is no previous
    // card, because EndMove has cleared the selection.
    if (PlayerCard* previous = _selectedCard.Get()) tweens.Scale(previous->GetNode(), RestingScale, 0.3);
    _selectedCard = &card;
    feedback::Vibration::VibrateTic(GetEngine().GetHaptics());
    shell::PlayEffect("PickCard");
    // The card's place in the deck is taken as it is selected, so a card sent off at once still
    // knows where it came from. When its selection tween ends, a card that is still the selected
    // one and still waiting in the deck takes its place again (the deck may have laid it out
    // anew meanwhile); once a move has started, its flight is no place to come back to.
    _startCardPosition = card.GetNode().WorldPosition();
    platform::Weak<PlayerCard> selected(&card);
    platform::Weak<PlayerCardMover> self(this);
    tweens.Scale(card.GetNode(), SelectedScale, 0.3).OnComplete([self, selected] {
        if (self && selected && self->_selectedCard.Get() == selected.Get() && self->_canUse)
            self->_startCardPosition = selected->GetNode().WorldPosition();
    });
}

void PlayerCardMover::StartMove(Card& target, std::function<void()> nextStep) {
    // OnTap has already checked that a card is selected and that no move is running; the pointer
    // is used below without another check.
    PlayerCard* selected = _selectedCard.Get();
    // The lock closes before any tween starts, so a quick second tap cannot begin another move
    // while this one is in flight.
    _canUse = false;
    SetLayoutUpdate(false);
    shell::PlayEffect("MoveCard");

    auto& tweens = GetEngine().Tweens();
    platform::Node& cardNode = selected->GetNode();
    tweens.Move(cardNode, target.GetNode().WorldPosition() - LandingOffset, 0.4);
    platform::Weak<PlayerCardMover> self(this);
    // The flight takes 0.4 s, but the next step hangs on this scale tween, which starts at 0.3 s
    // and lasts 0.3 s. The step therefore runs at 0.6 s, 0.2 s after the card has arrived.
    tweens.Scale(cardNode, RestingScale, 0.3).SetDelay(0.3).OnComplete([self, next = std::move(nextStep)] {
        if (self) next();
    });
}

void PlayerCardMover::ReturnAfterPickUp() {
    PlayerCard* selected = _selectedCard.Get();
    // With the hero gone there is no flight back, but the lock must still be released or later
    // taps would be ignored.
    if (!selected) return EndMove();
    auto& tweens = GetEngine().Tweens();
    platform::Node& cardNode = selected->GetNode();
    platform::Weak<platform::Node> node(&cardNode);
    platform::Weak<PlayerCardMover> self(this);
    tweens.Scale(cardNode, SelectedScale, 0.3).SetDelay(0.1);
    // The return ends 0.1 + 0.5 = 0.6 s after the pick-up. A lost card skips only the shrinking;
    // EndMove runs as long as the mover exists.
    tweens.Move(cardNode, _startCardPosition, 0.5).SetDelay(0.1).OnComplete([self, node] {
        if (!self) return;
        if (node) self->GetEngine().Tweens().Scale(*node, RestingScale, 0.2);
        self->EndMove();
    });
}

void PlayerCardMover::FightCards(EnemyCard* enemyCard) {
    PlayerCard* selected = _selectedCard.Get();
    if (!selected || !enemyCard) return EndMove();
    CharacterDataSO* character = selected->CharacterData();
    // Both sides' figures are copied before any damage is applied, so each blow is worked out from
    // the health the fighters had when they met.
    const FighterStats player{selected->CurrentLivesCount(), character->CurrentDamage(), character->CurrentArmor()};
    const FighterStats enemyStats{enemyCard->LivesCount(), enemyCard->Damage(), enemyCard->Armor()};

    // This makes the chance draw, so it is called once per fight. With nullptr no skill fires and
    // `fired` stays empty.
    PlayerSkill* skill = selected->TryUseSkill();
    std::optional<FiredSkill> fired;
    if (skill) {
        skill->ShowActivation();
        fired = FiredSkill{skill->SkillData()->CoeffDamage(), skill->SkillData()->CoeffDefense()};
    }
    const FightOutcome outcome = ResolveFight(player, enemyStats, fired);
    const int damageToEnemy = outcome.damageToEnemy;
    const int damageToPlayer = outcome.damageToPlayer;
    // Read now: the skill's object goes with the card, which may be gone by the time it heals.
    int coeffRegen = skill ? skill->SkillData()->CoeffRegen() : 0;

    auto& tweens = GetEngine().Tweens();
    // Tweens still running on either card would compete with the ones started below for the same
    // node.
    tweens.Kill(enemyCard->GetNode());
    tweens.Kill(selected->GetNode());

    // Both blows land at once; a fatal one may end the level as lost right here.
    platform::Weak<PlayerCard> playerCard(selected);
    // Weak references are taken before the blows because a death may destroy either card; the raw
    // pointers are used again only after the check that follows.
    platform::Weak<EnemyCard> enemy(enemyCard);
    enemyCard->TakeDamage(damageToEnemy);
    selected->TakeDamage(damageToPlayer);
    if (!playerCard || !enemy) return EndMove();

    const bool enemyDead = outcome.enemyDead;
    const bool playerDead = outcome.playerDead;
    auto* shower = feedback::DamageShower::Instance();
    platform::Node& cardNode = selected->GetNode();
    platform::Node& enemyNode = enemyCard->GetNode();
    platform::Weak<platform::Node> node(&cardNode);
    platform::Weak<PlayerCardMover> self(this);

    if (!playerDead) {
        if (!enemyDead) {
            platform::Log::Info("all alive");
            if (shower) shower->ShowDamageHP(enemyNode, damageToEnemy);
            shell::PlayEffect("Attack");
        } else {
            platform::Log::Info("enemy dead");
            // The visible part of this gain comes 0.8 s later in real time, while the flight back
            // ends after 0.2 + 0.5 = 0.7 s, so the card is normally home first.
            selected->AddExpirience(enemyCard->Exp(), false);
            if (shower) shower->ShowDamageHP(cardNode, damageToPlayer);
            if (shower) shower->ShowEnemyDeath(enemyNode);
            shell::PlayEffect("EnemyDeath");
            feedback::Vibration::VibrateMid(GetEngine().GetHaptics());
            enemyCard->CoverByPlayerCard();
        }
        tweens.Scale(cardNode, SelectedScale, 0.3);
        // Healing waits for the card's return and uses the health it has then. With 3 health left
        // and a factor of 2 it heals by 6, and AddHealth stops at the character's maximum. The
        // callback keeps a flag and the factor instead of the skill pointer, which could outlive
        // its object.
        tweens.Move(cardNode, _startCardPosition, 0.5)
            .SetDelay(0.2)
            .OnComplete([self, playerCard, node, healing = skill != nullptr, coeffRegen] {
                if (!self) return;
                if (healing && playerCard)
                    playerCard->AddHealth(SkillHealing(playerCard->CurrentLivesCount(), coeffRegen));
                if (node) self->GetEngine().Tweens().Scale(*node, RestingScale, 0.3);
                self->EndMove();
            });
        return;
    }

    // A surviving enemy is not covered, so it keeps its place in the field.
    if (!enemyDead) {
        platform::Log::Info("player dead");
        feedback::Vibration::VibrateMid(GetEngine().GetHaptics());
        shell::PlayEffect("Death");
        enemyCard->ShowWin();
        if (shower) shower->ShowDamageHP(enemyNode, damageToEnemy);
        if (shower) shower->ShowPlayerDeath(cardNode);
    } else {
        platform::Log::Info("all dead");
        if (shower) shower->ShowPlayerDeath(cardNode);
        shell::PlayEffect("Death");
        feedback::Vibration::VibrateHard(GetEngine().GetHaptics());
        // The enemy is covered as after a win, but the dead hero receives no experience.
        enemyCard->CoverByPlayerCard();
    }
    // The dead card is flattened in 0.1 s, then flies home in 0.2 s, so the move ends 0.3 s after
    // the fight. The last ScaleX runs on after the lock is open.
    tweens.ScaleY(cardNode, 0, 0.1);
    tweens.Move(cardNode, _startCardPosition, 0.2).SetDelay(0.1).OnComplete([self, node] {
        if (!self) return;
        if (node) self->GetEngine().Tweens().ScaleX(*node, 0, 0.3);
        self->EndMove();
    });
}

void PlayerCardMover::EndMove() {
    // Clearing the selection makes the next move start with choosing a hero again. Any new path
    // out of a move has to end here, since nothing else reopens the lock or turns the layout back
    // on.
    _selectedCard.Reset();
    _canUse = true;
    SetLayoutUpdate(true);
}

void PlayerCardMover::SetLayoutUpdate(bool use) {
    if (_gameDeck) _gameDeck->_useLayoutUpdate = use;
}

void PlayerCardMover::ReportTutorialStep(int step) {
    if (auto* tutorial = tutorial::Tutorial::Instance()) tutorial->CompleteStep(step);
}

DECK_MEMBERS(PlayerCardMover,
    DECK_SCENE_FIELD(_gameDeck),
    DECK_FIELD(_selectedCard),
    DECK_FIELD(_startCardPosition),
    DECK_FIELD(_canUse))

}  // namespace battle
