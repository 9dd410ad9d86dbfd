#include "app/BotPolicy.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "battle/Fight.h"
#include "results/WinRules.h"

namespace app {
namespace {

// A candidate move's place in the bot's preference: smaller is better, compared element by
// element. The first element is the kind of move, the rest break ties within that kind.
using Preference = std::array<int, 6>;

// How a move ranks, first element of its Preference.
enum Rank : int {
    PickUp = 0,      // a coin or bonus card: no fight at all
    Win = 1,         // the enemy dies, the card lives
    Wound = 2,       // both live, the enemy loses health
    Trade = 3,       // both die: the row advances at the cost of the card
    Hopeless = 4,    // the card dies for nothing, or bleeds without hurting the enemy
    Pointless = 5,   // nobody is hurt: nothing changes
};

// The fight as the battle computes it, without a skill.
battle::FightOutcome Blows(const BotDeckCard& card, const BotFieldCard& enemy) {
    return battle::ResolveFight({card.lives, card.damage, card.armor}, {enemy.lives, enemy.damage, enemy.armor});
}

// The order of the pick-ups: healing a hurt card first, then the lasting gains, coins last.
int PickUpOrder(const BotDeckCard& card, const BotFieldCard& field) {
    if (field.kind == BotFieldKind::Money) return 4;
    switch (field.bonus) {
        case BotBonusType::Lives: return card.lives < card.fullLives ? 0 : 2;
        case BotBonusType::Damage: return 1;
        case BotBonusType::Exp: return 3;
        case BotBonusType::None: return 5;
    }
    return 5;
}

Preference PreferenceOf(const BotDeckCard& card, const BotFieldCard& field) {
    if (field.kind != BotFieldKind::Enemy) {
        int order = PickUpOrder(card, field);
        // A healing bonus goes to the card that misses the most health; the others to the
        // strongest card.
        if (order == 0) return {PickUp, order, -(card.fullLives - card.lives), card.lives, 0, 0};
        return {PickUp, order, -card.damage, -card.lives, 0, 0};
    }
    const battle::FightOutcome blows = Blows(card, field);
    const int toEnemy = blows.damageToEnemy;
    const int toCard = blows.damageToPlayer;
    const int left = card.lives - toCard;
    switch (PredictFight(card, field)) {
        case BotFightOutcome::EnemyDead: return {Win, -card.damage, -card.lives, -left, -field.exp, 0};
        case BotFightOutcome::BothAlive:
            if (toEnemy > 0) return {Wound, -toEnemy, -left, -card.damage, 0, 0};
            if (toCard > 0) return {Hopeless, 0, card.damage, card.lives, 0, 0};
            return {Pointless, 0, 0, 0, 0, 0};
        // The weakest card is the one to lose.
        case BotFightOutcome::AllDead: return {Trade, card.damage, card.lives, 0, 0, 0};
        case BotFightOutcome::PlayerDead: return {Hopeless, -toEnemy, card.damage, card.lives, 0, 0};
    }
    return {Pointless, 0, 0, 0, 0, 0};
}

}  // namespace

BotFightOutcome PredictFight(const BotDeckCard& card, const BotFieldCard& enemy) {
    const battle::FightOutcome blows = Blows(card, enemy);
    const bool enemyDies = blows.enemyDead;
    const bool cardDies = blows.playerDead;
    if (enemyDies) return cardDies ? BotFightOutcome::AllDead : BotFightOutcome::EnemyDead;
    return cardDies ? BotFightOutcome::PlayerDead : BotFightOutcome::BothAlive;
}

std::optional<BotMove> ChooseMove(const std::vector<BotDeckCard>& deck, const std::vector<BotFieldCard>& front) {
    std::optional<BotMove> best;
    Preference bestPreference{};
    for (const BotDeckCard& card : deck) {
        if (!card.Alive()) continue;
        for (const BotFieldCard& field : front) {
            Preference preference = PreferenceOf(card, field);
            // Strictly better only: of equals, the first card and the first slot win.
            if (!best || preference < bestPreference) {
                best = BotMove{card.index, field.slot};
                bestPreference = preference;
            }
        }
    }
    return best;
}

// Stored stats reach 1,000,000,000 each: the sums and products are taken in 64 bits.
BotUpgrade ChooseUpgrade(int damage, int armor) {
    return std::int64_t{armor} * 2 < damage ? BotUpgrade::Armor : BotUpgrade::Damage;
}

double SkillFireChance(const std::vector<int>& chances) {
    // Each skill is tried in turn against a draw of 0 to 99 and fires at or below its chance.
    double none = 1;
    for (int chance : chances) none *= 1 - std::clamp((static_cast<double>(chance) + 1) / 100, 0.0, 1.0);
    return 1 - none;
}

double Worth(const BotCharacter& card) {
    const double health = std::max(0.0, static_cast<double>(card.health) + card.armor);
    const double damage = std::max(0, card.damage);
    return health * damage * (1 + SkillFireChance(card.skillChances));
}

std::optional<BotDeckChange> ChooseDeckChange(const std::vector<BotDeckPlace>& deck,
                                              const std::vector<BotCharacter>& collection) {
    if (collection.empty()) return std::nullopt;
    int strongest = 0;
    for (int i = 1; i < static_cast<int>(collection.size()); ++i)
        if (Worth(collection[i]) > Worth(collection[strongest])) strongest = i;

    std::optional<int> weakest;
    for (int place = 0; place < static_cast<int>(deck.size()); ++place) {
        const BotDeckPlace& p = deck[place];
        if (p.locked) continue;
        if (!p.card) return BotDeckChange{BotDeckChange::Kind::Put, strongest, place};
        if (!weakest || Worth(*p.card) < Worth(*deck[*weakest].card)) weakest = place;
    }
    if (weakest && Worth(collection[strongest]) > Worth(*deck[*weakest].card))
        return BotDeckChange{BotDeckChange::Kind::TakeOut, 0, *weakest};
    return std::nullopt;
}

std::optional<int> ChooseChargePurchase(const std::vector<int>& prices, int coins) {
    std::optional<int> cheapest;
    for (int i = 0; i < static_cast<int>(prices.size()); ++i)
        if (prices[i] <= coins && (!cheapest || prices[i] < prices[*cheapest])) cheapest = i;
    return cheapest;
}

std::optional<int> ChooseSkillRow(const std::vector<std::optional<int>>& rowLevels) {
    std::optional<int> lowest;
    for (int row = 0; row < static_cast<int>(rowLevels.size()); ++row)
        if (rowLevels[row] && (!lowest || *rowLevels[row] < *rowLevels[*lowest])) lowest = row;
    return lowest;
}

std::optional<int> ReplayLevel(int lostLevel) {
    if (lostLevel <= 1) return std::nullopt;
    for (int level = lostLevel - 1; level > 1; --level)
        if (results::OpensCollectionPopup(level - 1)) return level;
    return 1;
}

}  // namespace app
