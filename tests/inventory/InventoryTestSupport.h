#pragma once
// The inventory scene as the game builds it, from the game's own content, on a fresh store:
// opening it, tapping its objects through the engine's tap delivery, and reading what is stored.
#include <memory>
#include <string>
#include <vector>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCard.h"
#include "content/ContentLoader.h"
#include "content/FieldContentLoader.h"
#include "content/GameContent.h"
#include "inventory/InventoryCardMover.h"
#include "inventory/InventoryCards.h"
#include "inventory/InventoryDeck.h"
#include "inventory/InventoryDeckSlot.h"
#include "inventory/InventorySlot.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "scenes/GameSceneList.h"
#include "scenes/PlayerCardLook.h"
#include "scenes/SceneContent.h"
#include "scenes/battle/BattleAssets.h"
#include "scenes/inventory/InventorySceneBuilder.h"
#include "shell/SceneNames.h"
#include "sound/SoundLibrary.h"
#include "support/TestEngine.h"

namespace inventory_test {

class InventoryScreen {
public:
    // The whole game's scenes and start-up services; the services' start (the advertising
    // controller's requests and their answers) is over before a test looks at the log.
    InventoryScreen() {
        scenes::RegisterGameScenes(game.engine());
        game.Seconds(1);
    }
    // The game's content with `extraHeroes` more characters after its own ("Hero 1", "Hero 2"
    // ...), each with the first character's skills; only the inventory scene is registered.
    explicit InventoryScreen(int extraHeroes) {
        content::ContentLoader loader;
        auto loaded = std::make_shared<scenes::SceneContent>();
        loaded->game = loader.Load();
        loaded->game->SetField(content::FieldContentLoader::Load(loader.Folder()));
        const battle::CharacterDataSO& first = *loaded->game->Characters().front();
        for (int i = 1; i <= extraHeroes; ++i) {
            battle::CharacterDataSO::Authored hero;
            hero.name = "Hero " + std::to_string(i);
            hero.health = 10;
            hero.damage = 3;
            hero.experienceStep = 5;
            hero.iconSprite = first.IconSprite();
            hero.skills = first.Skills();
            loaded->game->AddCardTemplate(loaded->game->AddCharacter(hero));
        }
        scenes::PlayerCardLook::Install(*loaded->game);
        loaded->assets = std::make_unique<scenes::BattleAssets>(*loaded->game, sound::SoundLibrary(loader.Folder()));
        game->RegisterScene(std::string(shell::scene_names::Inventory),
                            [loaded](platform::Scene& scene) { scenes::BuildInventoryScene(scene, *loaded); });
    }

    platform::Engine& Engine() { return game.engine(); }
    platform::SaveStore& Store() { return game->Store(); }

    // Loads the inventory and lets it come to life and its cards settle.
    void Open() {
        game->LoadSceneNow(shell::scene_names::Inventory);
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
    inventory::InventoryCards& Cards() { return *Find<inventory::InventoryCards>(); }
    inventory::InventoryDeck& Deck() { return *Find<inventory::InventoryDeck>(); }
    inventory::InventoryCardMover& Mover() { return *Find<inventory::InventoryCardMover>(); }
    inventory::InventoryDeckSlot& DeckSlot(int i) { return *Deck()._deckSlots[i]; }
    inventory::InventorySlot& Slot(int i) { return *Cards()._inventorySlots[i]; }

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

    // How many cards of that character the screen holds.
    int CardsShowing(const std::string& name) {
        int count = 0;
        game->ForEachNode(
            [&](platform::Node& node) {
                auto* card = node.GetBehaviour<battle::PlayerCard>();
                if (card && !node.IsDestroyPending() && card->CharacterData()->Name() == name) ++count;
            },
            true);
        return count;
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
