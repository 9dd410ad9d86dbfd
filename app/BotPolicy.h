#pragma once
// The bot's choices, made only from what the screens show.
//
// In battle, from the numbers on the deck's cards and on the front row's cards. It plays
// sensibly, not best: it takes coins and bonuses, fights an enemy that a card can kill and
// survive, else one it can wound and survive, prefers the strongest living card, and sends a
// card to its death only when nothing else is left. Skills are left out of the reckoning (they
// fire by chance and only ever help).
//
// In the inventory, from the numbers on the cards and the skill rows: the cards worth most go
// into the deck (Worth: the damage a card deals before it falls, raised by the chance that its
// skills fire), once every deck
// slot is bought the coins buy skill charges for the deck's characters, and each skill charge
// raises the character's lowest skill.
#include <cstdint>
#include <optional>
#include <string>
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

// --- Between levels --------------------------------------------------------------------------------

// A character card as the inventory shows it: its numbers, and the chances its skill rows show
// (in the order the battle tries them).
struct BotCharacter {
    std::string name;
    int health = 0, damage = 0, armor = 0;
    std::vector<int> skillChances;
};

// The chance that some skill fires on a move: each is tried in turn and fires when a draw of 0
// to 99 is at most its chance.
double SkillFireChance(const std::vector<int>& chances);

// What a card is worth to the deck: the damage it deals before it falls, (health + armor) x
// damage, and a skill that fires doubles a blow or heals, so x (1 + the chance that one fires).
double Worth(const BotCharacter& card);

// A deck place of the inventory: locked (not bought), or open with or without a card.
struct BotDeckPlace {
    bool locked = false;
    std::optional<BotCharacter> card;
};

struct BotDeckChange {
    enum class Kind { Put, TakeOut };
    Kind kind = Kind::Put;
    int collection = 0;  // Put: the card's index in the collection list
    int place = 0;       // the deck place it goes to (Put) or leaves (TakeOut)
    bool operator==(const BotDeckChange&) const = default;
};

// The next step of deck building, or nothing when the deck is worth as much as the collection
// makes it: the collection card worth most onto the first open, empty place; with no such place,
// the deck card worth least back to the collection when a collection card is worth more than it
// (that one takes the freed place at the next step). Of equals, the earlier card stays or goes
// first.
std::optional<BotDeckChange> ChooseDeckChange(const std::vector<BotDeckPlace>& deck,
                                              const std::vector<BotCharacter>& collection);

// The deck character that buys a skill charge with coins: of the next charge's price for each
// deck character, the cheapest the coins cover, the first of equals (charges spread over the
// deck, and each price grows with what was bought). Nothing when the coins cover none.
std::optional<int> ChooseChargePurchase(const std::vector<int>& prices, int coins);

// The skill row a charge goes to: of the rows that show a skill (their level; nothing for a row
// without one), the lowest level, the first of equals. Nothing when no row shows a skill.
std::optional<int> ChooseSkillRow(const std::vector<std::optional<int>>& rowLevels);

// Moves in a row that change nothing (the field stays, no enemy is hurt, no card dies) after
// which the bot abandons the level: a card that cannot pierce any enemy's armor and survives
// every blow would play on for ever. Skills fire by chance, so a few tries come first.
inline constexpr int MovesWithoutChangeToAbandon = 12;

// Losses in a row of one level after which the bot replays an earlier level from the map.
inline constexpr int LossesBeforeReplay = 3;

// The level to replay after those losses of `lostLevel` (both numbered as the game shows them):
// the latest earlier level whose win fills the collection track (every third), so that the way
// back up wins it and the levels after it, each paying experience, and may bring a new
// character; level 1 when no such level lies before it; nothing for level 1 itself.
std::optional<int> ReplayLevel(int lostLevel);

}  // namespace app
