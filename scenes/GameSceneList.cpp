/*
 * Loads the game's content once and registers a builder for each scene of the build list. Loading
 * comes first, then registration, then the services, which take the same content. Every registered
 * scene holds a share of that content and hands it to its builder, so a scene change does not run
 * the loaders here again.
 */
#include "scenes/GameSceneList.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "content/ContentLoader.h"
#include "content/EntryLinks.h"
#include "content/FieldContentLoader.h"
#include "content/GameContent.h"
#include "content/TutorialContent.h"
#include "platform/Engine.h"
#include "scenes/FieldCardLook.h"
#include "scenes/GameServices.h"
#include "scenes/PlayerCardLook.h"
#include "scenes/SceneContent.h"
#include "scenes/ScenePieces.h"
#include "scenes/battle/BattleAssets.h"
#include "scenes/battle/GameSceneBuilder.h"
#include "scenes/entry/EntrySceneBuilder.h"
#include "scenes/inventory/InventorySceneBuilder.h"
#include "scenes/map/MapSceneBuilder.h"
#include "scenes/splash/SplashSceneBuilder.h"
#include "shell/SceneNames.h"
#include "sound/SoundLibrary.h"

namespace scenes {

using content::ContentLoader;
using content::GameContent;
using content::TutorialContent;
using content::EntryLinks;
using content::FieldContentLoader;
using content::PrivacyConfig;
using sound::SoundLibrary;

namespace {

namespace names = shell::scene_names;

// Every scene of the build list with the builder that makes it, in build-list order.
constexpr std::array<std::pair<std::string_view, SceneBuild>, names::BuildList.size()> Builders{{
    {names::Splash, BuildSplashScene},
    {names::Entry, BuildEntryScene},
    {names::Game, BuildGameScene},
    {names::Map, BuildMapScene},
    {names::Inventory, BuildInventoryScene},
}};

// The array's type already fixes the number of entries, so this checks names and order. With Game
// and Map swapped above, it would return false at i = 2 and the build would stop.
constexpr bool FollowsTheBuildList() {
    for (std::size_t i = 0; i < Builders.size(); ++i)
        if (Builders[i].first != names::BuildList[i]) return false;
    return true;
}
static_assert(FollowsTheBuildList(), "every scene of the build list has its builder, in order");

std::shared_ptr<const SceneContent> LoadContent() {
    ContentLoader loader;
    auto loaded = std::make_shared<SceneContent>();
    loaded->game = loader.Load();
    loaded->game->SetField(FieldContentLoader::Load(loader.Folder(), &FieldCardLook::Dress));
    PlayerCardLook::Install(*loaded->game);
    // BattleAssets is made from the game content, so the field and the player cards' look are put
    // in before it.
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
        engine.RegisterScene(std::string(entry.first), [loaded, build](platform::Scene& scene) {
            // Runs before the builder, so whatever the builder does to the counter has the last
            // word.
            ScenePieces::HideCoinsCounter();
            build(scene, *loaded);
        });
    }
    CreateServices(engine, *loaded);
    // Points at the game content but shares ownership of the whole SceneContent, so a caller that
    // keeps it also keeps the assets, links and the rest alive.
    return std::shared_ptr<const GameContent>(loaded, loaded->game.get());
}

}  // namespace scenes
