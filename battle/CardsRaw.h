#pragma once
// One row of the field: three card slots. The same shape serves twice: as an authored row of
// card templates inside a level preset, and as a live row of card objects on screen.
#include <nlohmann/json.hpp>

#include "platform/Members.h"
#include "platform/Weak.h"

namespace battle {

class Card;
class FieldCardTemplate;

template <typename Slot>
class CardsRawOf {
public:
    // The slot's card; any number but 0, 1 and 2 gives an empty slot.
    Slot GetCard(int slot) const {
        switch (slot) {
            case 0: return _firstCard;
            case 1: return _secondCard;
            case 2: return _thirdCard;
            default: return Slot{};
        }
    }
    // Stores the card in slot 0, 1 or 2; any other number is ignored.
    void SetCard(int slot, Slot card) {
        switch (slot) {
            case 0: _firstCard = std::move(card); break;
            case 1: _secondCard = std::move(card); break;
            case 2: _thirdCard = std::move(card); break;
            default: break;
        }
    }

    Slot _firstCard{};
    Slot _secondCard{};
    Slot _thirdCard{};
};

// An authored row of a level preset.
using CardsRawPreset = CardsRawOf<const FieldCardTemplate*>;
// A live row of the field.
using CardsRaw = CardsRawOf<platform::Weak<Card>>;

// A row prints as an array of its three slots.
template <typename Slot>
platform::MemberJson MemberValue(const CardsRawOf<Slot>& row) {
    using platform::MemberValue;
    return platform::MemberJson::array(
        {MemberValue(row._firstCard), MemberValue(row._secondCard), MemberValue(row._thirdCard)});
}

}  // namespace battle
