#pragma once
// The bot's choices, made only from what the battle screen shows: the numbers on the deck's
// cards and on the front row's cards. It plays sensibly, not best: it takes coins and bonuses,
// fights an enemy that a card can kill and survive, else one it can wound and survive, prefers
// the strongest living card, and sends a card to its death only when nothing else is left.
// Skills are left out of the reckoning (they fire by chance and only ever help).
#include <optional>
#include <vector>

namespace app {

// A card of the player's deck as the bot sees it.
struct BotDeckCard {
    int index = 0;      // k of the selector PlayerCard[k]
    int lives = 0;      // current health (0 or below: dead)
    int fullLives = 0;  // the most health seen on it in this level: its maximum
    int damage = 0;
    int armor = 0;

    bool Alive() const { return lives > 0; }
};

enum class BotFieldKind { Enemy, Bonus, Money };

// The bonus kinds, numbered as the bonus card prints its `_cardType`.
enum class BotBonusType { None = 0, Lives = 1, Damage = 2, Exp = 3 };

// A playable card of the front row.
struct BotFieldCard {
    int slot = 0;  // 0, 1 or 2 of the front row
    BotFieldKind kind = BotFieldKind::Enemy;
    int lives = 0, damage = 0, armor = 0, exp = 0;  // an enemy's numbers
    BotBonusType bonus = BotBonusType::None;        // a bonus card's kind
};

enum class BotFightOutcome { BothAlive, EnemyDead, PlayerDead, AllDead };

// The fight of a move without skills: both blows after armor, landing at once.
BotFightOutcome PredictFight(const BotDeckCard& card, const BotFieldCard& enemy);

struct BotMove {
    int card = 0;  // BotDeckCard::index
    int slot = 0;  // BotFieldCard::slot
    bool operator==(const BotMove&) const = default;
};

// The move to make, or nothing when no living card or no playable field card is left.
std::optional<BotMove> ChooseMove(const std::vector<BotDeckCard>& deck, const std::vector<BotFieldCard>& front);

enum class BotUpgrade { Armor, Damage };

// The stat choice after a level-up: damage, unless armor has fallen below half of it.
BotUpgrade ChooseUpgrade(int damage, int armor);

}  // namespace app
