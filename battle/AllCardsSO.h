#pragma once
#include <string>
// The card catalogue: the templates of all player cards, each bound to one character. Decks and
// inventory keep character names; the catalogue turns a name back into the card to build.
// Its order is the content's: the first two entries are the starter characters.
#include <string_view>
#include <vector>

namespace platform {
class Members;
}  // namespace platform

namespace battle {

class PlayerCardTemplate;

class AllCardsSO {
public:
    AllCardsSO() = default;
    // The templates are owned by the game's content.
    explicit AllCardsSO(std::vector<const PlayerCardTemplate*> cardsPrefabs) : _cardsPrefabs(std::move(cardsPrefabs)) {}

    void AddCardPrefab(const PlayerCardTemplate& cardPrefab) { _cardsPrefabs.push_back(&cardPrefab); }
    const std::vector<const PlayerCardTemplate*>& CardsPrefabs() const { return _cardsPrefabs; }

    // The template whose character's Name equals `name` exactly; of several, the last one listed.
    // nullptr when none matches.
    const PlayerCardTemplate* GetCardPrefabByName(std::string_view name) const;

    // How a reference to the catalogue prints for the automation runner: the record's name.
    std::string MemberReference() const { return "AllCardsSO"; }

    void DescribeMembers(platform::Members& members) const;

private:
    std::vector<const PlayerCardTemplate*> _cardsPrefabs;
};

}  // namespace battle
