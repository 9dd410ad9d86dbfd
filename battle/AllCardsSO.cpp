#include "battle/AllCardsSO.h"

#include <fmt/format.h>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "progress/SavedDeck.h"

namespace battle {

const PlayerCardTemplate* AllCardsSO::GetCardPrefabByName(std::string_view name) const {
    const PlayerCardTemplate* found = nullptr;
    for (const PlayerCardTemplate* cardPrefab : _cardsPrefabs)
        if (cardPrefab && cardPrefab->CharacterData() && cardPrefab->CharacterData()->Name() == name) found = cardPrefab;
    return found;
}

void AllCardsSO::DescribeMembers(platform::Members& members) const { members.Field("_cardsPrefabs", _cardsPrefabs); }

const PlayerCardTemplate* AllCardsSO::SavedDeckCard(const platform::SaveStore& store, const AllCardsSO* catalogue,
                                                     int slot) {
    std::string name = progress::SavedDeck::Name(store, slot);
    if (name.empty()) return nullptr;
    const PlayerCardTemplate* prefab = catalogue ? catalogue->GetCardPrefabByName(name) : nullptr;
    if (!prefab) platform::Log::Error(fmt::format("Deck slot {0}: no card named '{1}'", slot, name));
    return prefab;
}

}  // namespace battle
