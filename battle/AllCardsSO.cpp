/*
 * Finds a card template by its character's name in a linear scan that skips null entries and
 * templates without character data.
 */
#include "battle/AllCardsSO.h"

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "platform/Members.h"

namespace battle {

const PlayerCardTemplate* AllCardsSO::GetCardPrefabByName(std::string_view name) const {
    const PlayerCardTemplate* found = nullptr;
    // No early exit, so a later duplicate replaces an earlier match.
    for (const PlayerCardTemplate* cardPrefab : _cardsPrefabs)
        if (cardPrefab && cardPrefab->CharacterData() && cardPrefab->CharacterData()->Name() == name) found = cardPrefab;
    return found;
}

DECK_MEMBERS(AllCardsSO, DECK_FIELD(_cardsPrefabs))

}  // namespace battle
