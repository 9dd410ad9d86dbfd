#include "content/PlaceholderScene.h"

#include <algorithm>

#include "battle/AllCardsSO.h"
#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "content/BattleAssets.h"
#include "content/BattleLayout.h"
#include "content/GameContent.h"
#include "content/SceneContent.h"
#include "content/SceneKit.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "progress/SavedProgress.h"
#include "shell/SceneNames.h"

using battle::AllCardsSO;
using battle::CharacterDataSO;
using progress::SavedProgress;

namespace content {
namespace {

namespace layout = battle_layout;
namespace scenes = shell::scenes;

void GiveStartersWhenTheDeckIsEmpty(SavedProgress& progress, const AllCardsSO& catalogue) {
    if (!progress.DeckIsEmpty()) return;
    const auto& cards = catalogue.CardsPrefabs();
    int starters = std::min<int>(BattleAssets::StarterCharacters, static_cast<int>(cards.size()));
    for (int slot = 0; slot < SavedProgress::DeckSlots; ++slot) {
        const CharacterDataSO* character = slot < starters ? cards[slot]->CharacterData() : nullptr;
        progress.SetDeckCard(slot, character ? character->Name() : "");
    }
    platform::Log::Info("Deck was empty: the starters join it");
}

// What the stand-in shows its player: the screen it stands for, in words and as a picture.
struct Look {
    std::string caption, emoji;
};

Look LookOf(const std::string& sceneName) {
    if (sceneName == scenes::Inventory) return {"Your heroes", "emoji:🎒"};
    return {"Deck Heroes", "emoji:🃏"};  // the splash
}

}  // namespace

void BuildPlaceholderScene(platform::Scene& scene, const SceneContent& content) {
    const std::string& name = scene.Name();
    platform::Node& root = *scene.CreateRoot("Placeholder");
    root.SetSize(layout::ScreenSize);
    SceneKit::Window(root, "Panel", {820, 560});
    const Look look = LookOf(name);
    SceneKit::Picture(root, "Picture", look.emoji, {0, 470, 0}, {260, 260});
    SceneKit::Label(root, "Title", look.caption, {0, 140, 0}, {760, 100}, 72, layout::TitleColor);
    platform::Engine& engine = scene.GetEngine();
    if (name == scenes::Splash) {
        SceneKit::Button(root, "PlayButton", "Start", {0, -100, 0}, layout::ButtonSize, layout::ButtonColor,
                         "LoadEntryScene", [&engine] { engine.LoadScene(scenes::Entry); });
        return;
    }
    const AllCardsSO& catalogue = content.Game().Catalogue();
    SceneKit::Button(root, "PlayButton", "To battle", {0, -100, 0}, layout::ButtonSize, layout::ButtonColor,
                     "LoadGameScene", [&engine, &catalogue] {
                         SavedProgress progress(engine);
                         GiveStartersWhenTheDeckIsEmpty(progress, catalogue);
                         engine.LoadScene(scenes::Game);
                     });
}

}  // namespace content
