#include "battle/AllCardsSO.h"

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "platform/Members.h"

namespace battle {

const PlayerCardTemplate* AllCardsSO::GetCardPrefabByName(std::string_view name) const {
    const PlayerCardTemplate* found = nullptr;
    for (const PlayerCardTemplate* cardPrefab : _cardsPrefabs)
        if (cardPrefab && cardPrefab->CharacterData() && cardPrefab->CharacterData()->Name() == name) found = cardPrefab;
    return found;
}

void AllCardsSO::DescribeMembers(platform::Members& members) const { members.Field("_cardsPrefabs", _cardsPrefabs); }

}  // namespace battle
