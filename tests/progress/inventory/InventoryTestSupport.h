#pragma once
// The inventory scene as the game builds it, from the game's own content, on a fresh store:
// opening it, tapping its objects through the engine's tap delivery, and reading what is stored.
#include <string>
#include <vector>

#include "battle/PlayerCard.h"
#include "battle/CharacterDataSO.h"
#include "content/GameSceneList.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "progress/inventory/InventoryCardMover.h"
#include "progress/inventory/InventoryCards.h"
#include "progress/inventory/InventoryDeck.h"
#include "progress/inventory/InventoryDeckSlot.h"
#include "progress/inventory/InventorySlot.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"

namespace inventory_test {

class InventoryScreen {
public:
    InventoryScreen() { content::RegisterGameScenes(game.engine()); }

    platform::Engine& Engine() { return game.engine(); }
    platform::SaveStore& Store() { return game->Store(); }

    // Loads the inventory and lets it come to life and its cards settle.
    void Open() {
        game->LoadSceneNow(shell::scenes::Inventory);
        game.Seconds(0.6);
        game->Audio().TakeHeard();
    }

    template <typename T>
    T* Find(int index = 0) {
        std::vector<T*> found;
        game->ForEachNode(
            [&](platform::Node& node) {
                if (auto* b = node.GetBehaviour<T>()) found.push_back(b);
            },
            false);
        return index < static_cast<int>(found.size()) ? found[index] : nullptr;
    }
    progress::InventoryCards& Cards() { return *Find<progress::InventoryCards>(); }
    progress::InventoryDeck& Deck() { return *Find<progress::InventoryDeck>(); }
    progress::InventoryCardMover& Mover() { return *Find<progress::InventoryCardMover>(); }
    progress::InventoryDeckSlot& DeckSlot(int i) { return *Deck()._deckSlots[i]; }
    progress::InventorySlot& Slot(int i) { return *Cards()._inventorySlots[i]; }

    // The card of that character on the screen; nullptr when there is none.
    battle::PlayerCard* Card(const std::string& name) {
        battle::PlayerCard* found = nullptr;
        game->ForEachNode(
            [&](platform::Node& node) {
                auto* card = node.GetBehaviour<battle::PlayerCard>();
                if (!found && card && !node.IsDestroyPending() && card->CharacterData()->Name() == name) found = card;
            },
            false);
        return found;
    }

    // A tap whose topmost hit object is `node`, delivered in the next frame.
    void Tap(platform::Node& node) {
        game->GetInput().QueueTapOn(&node);
        game.Frames(1);
    }
    void Tap(platform::Behaviour& behaviour) { Tap(behaviour.GetNode()); }

    // What the deck and the inventory hold in the store: "" for an empty or absent entry.
    std::vector<std::string> StoredDeck() { return Stored("deckCard_", 3); }
    std::vector<std::string> StoredInventory() { return Stored("inventoryCard_", 9); }

    testing_support::TestEngine game;

private:
    std::vector<std::string> Stored(const std::string& prefix, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(game->Store().LoadString(prefix + std::to_string(i), ""));
        return names;
    }
};

}  // namespace inventory_test
