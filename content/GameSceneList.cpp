/*
 * Loads the content once and registers a builder for each scene of the build list.
 * RegisterGameScenes shares the loaded content with every builder, then creates the lasting
 * services from it and returns a pointer to its game part. The builder table is checked against
 * the build list at compile time.
 */
#include "content/GameSceneList.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "content/BattleAssets.h"
#include "content/ContentLoader.h"
#include "content/EntryLinks.h"
#include "content/EntrySceneBuilder.h"
#include "content/FieldContentLoader.h"
#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "content/InventorySceneBuilder.h"
#include "content/MapSceneBuilder.h"
#include "content/GameServices.h"
#include "content/PlaceholderScene.h"
#include "content/PlayerCardLook.h"
#include "content/ScenePieces.h"
#include "content/SceneContent.h"
#include "content/SoundLibrary.h"
#include "content/TutorialContent.h"
#include "content/SplashSceneBuilder.h"
#include "platform/Engine.h"
#include "shell/SceneNames.h"

namespace content {
namespace {

namespace scenes = shell::scenes;

// Every scene of the build list with the builder that makes it, in build-list order.
constexpr std::array<std::pair<std::string_view, SceneBuild>, scenes::BuildList.size()> Builders{{
    {scenes::Splash, BuildSplashScene},
    {scenes::Entry, BuildEntryScene},
    {scenes::Game, BuildGameScene},
    {scenes::Map, BuildMapScene},
    {scenes::Inventory, BuildInventoryScene},
}};

// The array takes its size from the build list, so a scene added there without a row here leaves a
// last entry with an empty name, and the comparison stops the compile.
constexpr bool FollowsTheBuildList() {
    for (std::size_t i = 0; i < Builders.size(); ++i)
        if (Builders[i].first != scenes::BuildList[i]) return false;
    return true;
}
static_assert(FollowsTheBuildList(), "every scene of the build list has its builder, in order");

std::shared_ptr<const SceneContent> LoadContent() {
    ContentLoader loader;
    auto loaded = std::make_shared<SceneContent>();
    loaded->game = loader.Load();
    loaded->game->SetField(FieldContentLoader::Load(loader.Folder()));
    PlayerCardLook::Install(*loaded->game);
    loaded->assets = std::make_unique<BattleAssets>(*loaded->game, SoundLibrary(loader.Folder()));
    loaded->links = EntryLinks::Load(loader.Folder());
    loaded->tutorial = TutorialContent::Load(loader.Folder());
    loaded->privacy = PrivacyConfig::Load(loader.Folder());
    return loaded;
}

}  // namespace

std::shared_ptr<const GameContent> RegisterGameScenes(platform::Engine& engine) {
    std::shared_ptr<const SceneContent> loaded = LoadContent();
    // Not a structured binding: the web build's compiler (clang 14) cannot capture one.
    for (const auto& entry : Builders) {
        SceneBuild build = entry.second;
        // The lambda holds its own share of the content, so the records outlive this function for
        // as long as the engine keeps the builder.
        engine.RegisterScene(std::string(entry.first), [loaded, build](platform::Scene& scene) {
            // The counter survives scene changes on the overlay, so it is hidden before each
            // build; the battle builder calls AddCoinsCounter itself.
            ScenePieces::HideCoinsCounter();
            build(scene, *loaded);
        });
    }
    CreateServices(engine, *loaded);
    // Aliasing constructor: the pointer reads as GameContent but shares ownership of the whole
    // SceneContent, so a caller who keeps it keeps the assets alive too.
    return std::shared_ptr<const GameContent>(loaded, loaded->game.get());
}

}  // namespace content
