#pragma once
// One card of the collection track: the picture of the character it grants, with a progress fill
// drawn over it. The collection-card popup makes a copy of a CollectionCardTemplate for each
// showing; the copy's CollectionCard knows the character's card template and grants it.
//
// Granting writes the character's name into the first empty inventory entry of the saved
// progress. When all nine entries hold a name the character is not lost: its name joins the saved
// list of pending collection cards (in the order they were granted) and the log says "Inventory
// full, keeping {0} for later". The inventory takes them with CollectionCard::TakePendingCards()
// when it has room and places them itself; names it cannot place it hands back with
// KeepPendingCards.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Template.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Node;
}  // namespace platform

namespace battle {
class PlayerCardTemplate;
}  // namespace battle

namespace progress {
class SavedProgress;
}  // namespace progress

namespace results {

class CollectionCard : public platform::Behaviour {
    DECK_BEHAVIOUR(CollectionCard, platform::Behaviour)
public:
    CollectionCard() = default;

    // Grants the card's character: the first empty inventory entry, else the pending list.
    void AddToInventory();
    platform::Image* FilledImage() const { return _filledImage.Get(); }
    // The name of the character this card grants; empty without a card template.
    std::string CharacterName() const;

    // The names granted while the inventory was full, oldest first; the stored list is cleared.
    static std::vector<std::string> TakePendingCards(progress::SavedProgress& progress);
    // Appends names to the stored pending list (the inventory hands back what it could not place).
    static void KeepPendingCards(const std::vector<std::string>& names, progress::SavedProgress& progress);

    void DescribeMembers(platform::Members& members) const override;

    // Set on the template.
    const battle::PlayerCardTemplate* _cardPrefab = nullptr;
    platform::Weak<platform::Image> _filledImage;
};

// The template of a collection card: bound to the player-card template of the character it
// grants. Its copy is the look built by `look` (which returns the fill image it made; without a
// look, a plain picture with a fill child is built) and a CollectionCard wired to both.
class CollectionCardTemplate : public platform::Template {
public:
    using LookBuilder = std::function<platform::Image*(platform::Node& root)>;

    CollectionCardTemplate(std::string name, const battle::PlayerCardTemplate* cardPrefab, LookBuilder look = {});

    const battle::PlayerCardTemplate* CardPrefab() const { return _cardPrefab; }
    // The granted character's name; empty without a card template.
    std::string CharacterName() const;

private:
    const battle::PlayerCardTemplate* _cardPrefab;
};

}  // namespace results
