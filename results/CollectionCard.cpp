/*
 * Grants a track card's character to the saved inventory, keeps a saved queue for names that find
 * no room, and builds the card's node from a template. Granting and both queue methods work on the
 * saved progress, not on state in the card, so a queued name outlives the popup's copy.
 */
#include "results/CollectionCard.h"

#include <fmt/format.h>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "progress/SavedProgress.h"

namespace results {
namespace {

// Shared by the card and its template, so both give the same name, and an empty one when the
// template or its character data is missing.
std::string NameOf(const battle::PlayerCardTemplate* cardPrefab) {
    if (!cardPrefab || !cardPrefab->CharacterData()) return {};
    return cardPrefab->CharacterData()->Name();
}

}  // namespace

std::string CollectionCard::CharacterName() const { return NameOf(_cardPrefab); }

void CollectionCard::AddToInventory() {
    std::string name = CharacterName();
    if (name.empty()) return;
    progress::SavedProgress progress(GetEngine());
    // Only emptiness is checked, so a name already held in another entry is stored again.
    for (int slot = 0; slot < progress::SavedProgress::InventorySlots; ++slot) {
        if (progress.InventoryCard(slot).empty()) {
            progress.SetInventoryCard(slot, name);
            return;
        }
    }
    // All nine entries hold a name: the character waits for a free entry.
    std::vector<std::string> pending = progress.PendingCollectionCards();
    // The list is saved as a whole: read it, append, write it back. Appending keeps the oldest
    // grant first.
    pending.push_back(name);
    progress.SetPendingCollectionCards(pending);
    platform::Log::Info(fmt::format("Inventory full, keeping {0} for later", name));
}

std::vector<std::string> CollectionCard::TakePendingCards(progress::SavedProgress& progress) {
    std::vector<std::string> names = progress.PendingCollectionCards();
    // From here the caller holds the only copy of these names and must place them or return them
    // through KeepPendingCards.
    if (!names.empty()) progress.SetPendingCollectionCards({});
    return names;
}

void CollectionCard::KeepPendingCards(const std::vector<std::string>& names, progress::SavedProgress& progress) {
    if (names.empty()) return;
    std::vector<std::string> pending = progress.PendingCollectionCards();
    // Returned names go behind those already stored: with C stored, returning A and B gives C, A,
    // B.
    pending.insert(pending.end(), names.begin(), names.end());
    progress.SetPendingCollectionCards(pending);
}

DECK_MEMBERS(CollectionCard,
    DECK_SCENE_FIELD(_cardPrefab),
    DECK_SCENE_FIELD(_filledImage),
    DECK_PROPERTY(FilledImage))

CollectionCardTemplate::CollectionCardTemplate(std::string name, const battle::PlayerCardTemplate* cardPrefab, LookBuilder look)
    : platform::Template(std::move(name), {}), _cardPrefab(cardPrefab) {
    // The builder captures the card template as a plain pointer, so that template must outlive
    // this one. It captures no `this`.
    SetBuild([cardPrefab, look = std::move(look)](platform::Node& root) {
        platform::Image* fill = nullptr;
        if (look) {
            fill = look(root);
        } else {
            std::string portrait = cardPrefab && cardPrefab->CharacterData() ? cardPrefab->CharacterData()->IconSprite() : "";
            root.AddBehaviour<platform::Image>(portrait);
            fill = root.CreateChild("Fill")->AddBehaviour<platform::Image>();
            fill->SetFillMethod(platform::FillMethod::Vertical);
        }
        auto* card = root.AddBehaviour<CollectionCard>();
        card->_cardPrefab = cardPrefab;
        // A look may return nullptr; the popup then skips the fill and still shows the percentage
        // text.
        card->_filledImage = fill;
    });
}

std::string CollectionCardTemplate::CharacterName() const { return NameOf(_cardPrefab); }

}  // namespace results
