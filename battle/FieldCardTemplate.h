#pragma once
// The template of a field card: its authored values (kind, numbers, face picture, effect) and the
// way to build its object. Building adds the card behaviour of its kind with the authored values
// and lets the look dress it: a rounded face image (`_mainImage`), the number labels and, when
// the template has one, a particle effect (`_pickFX` / `_moneyFX`). The card's own creation step
// (level scaling, labels) runs when the copy comes to life.
#include <functional>
#include <optional>
#include <string>

#include "battle/BonusCard.h"
#include "platform/Template.h"
#include "platform/ui/ParticleEffect.h"

namespace platform {
class Node;
}  // namespace platform

namespace battle {

class Card;

enum class FieldCardKind { Enemy = 0, Bonus = 1, Money = 2 };

// What a field card's author sets.
struct FieldCardValues {
    FieldCardKind kind = FieldCardKind::Enemy;
    std::string face;   // picture of the face, e.g. "emoji:👹"
    std::string title;  // shown on the card, e.g. "Goblin"
    bool isActive = false;  // a card is made playable by the field only
    // Enemy.
    int livesCount = 3;
    int damage = 3;
    int armor = 2;
    int exp = 2;
    bool isBoss = false;     // keeps its authored numbers at every level
    bool showsAsBoss = false;  // drawn as the boss of its level (grows unless isBoss)
    // Bonus.
    BonusCardType cardType = BonusCardType::None;
    int value = 0;
    // Money.
    int cost = 0;
    // The card's own particle effect: `_pickFX` of a bonus, `_moneyFX` of a money card.
    std::optional<platform::ParticleBurst> effect;
};

class FieldCardTemplate : public platform::Template {
public:
    // Dresses a freshly built card object: face, labels and effect nodes under `root`, wired to
    // the card's fields.
    using Look = std::function<void(platform::Node& root, Card& card, const FieldCardTemplate& source)>;

    FieldCardTemplate(std::string name, FieldCardValues values, Look look = {});
    // The build function refers to this object: a template stays where it was made.
    FieldCardTemplate(const FieldCardTemplate&) = delete;
    FieldCardTemplate& operator=(const FieldCardTemplate&) = delete;

    const FieldCardValues& Values() const { return _values; }
    FieldCardKind Kind() const { return _values.kind; }

private:
    void BuildCard(platform::Node& root) const;

    FieldCardValues _values;
    Look _look;
};

}  // namespace battle
