/*
 * Turns authored values into a card object: the constructor registers BuildCard, which adds the
 * behaviour for the kind, copies that kind's values and then hands the card to the look.
 */
#include "battle/FieldCardTemplate.h"

#include "battle/EnemyCard.h"
#include "battle/MoneyCard.h"
#include "platform/Node.h"

namespace battle {

FieldCardTemplate::FieldCardTemplate(std::string name, FieldCardValues values, Look look)
    : platform::Template(name, {}), _values(std::move(values)), _look(std::move(look)) {
    // Set here rather than passed to the base, whose constructor runs before _values and _look
    // exist.
    SetBuild([this](platform::Node& root) { BuildCard(root); });
}

void FieldCardTemplate::BuildCard(platform::Node& root) const {
    Card* card = nullptr;
    // A new kind needs a case that sets card, because the lines after the switch use it.
    switch (_values.kind) {
        case FieldCardKind::Enemy: {
            auto* enemy = root.AddBehaviour<EnemyCard>();
            enemy->_livesCount = _values.livesCount;
            enemy->_damage = _values.damage;
            enemy->_armor = _values.armor;
            enemy->_exp = _values.exp;
            enemy->_isBoss = _values.isBoss;
            card = enemy;
            break;
        }
        case FieldCardKind::Bonus: {
            auto* bonus = root.AddBehaviour<BonusCard>();
            bonus->_cardType = _values.cardType;
            bonus->_value = _values.value;
            card = bonus;
            break;
        }
        case FieldCardKind::Money: {
            auto* money = root.AddBehaviour<MoneyCard>();
            money->_cost = _values.cost;
            card = money;
            break;
        }
    }
    card->IsActive = _values.isActive;
    // Runs last, so the look finds the card's values in place.
    if (_look) _look(root, *card, *this);
}

}  // namespace battle
