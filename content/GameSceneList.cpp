#include "content/GameSceneList.h"

#include <memory>
#include <string>

#include "content/BattleAssets.h"
#include "content/ContentLoader.h"
#include "content/FieldContentLoader.h"
#include "content/GameContent.h"
#include "content/GameSceneBuilder.h"
#include "content/PlaceholderScene.h"
#include "content/PlayerCardLook.h"
#include "content/SoundLibrary.h"
#include "platform/Engine.h"

namespace content {
namespace {

// Everything the game's scenes are built from, read once.
struct LoadedContent {
    std::unique_ptr<GameContent> game;
    std::unique_ptr<BattleAssets> battle;
};

std::shared_ptr<const LoadedContent> LoadContent() {
    ContentLoader loader;
    auto loaded = std::make_shared<LoadedContent>();
    loaded->game = loader.Load();
    loaded->game->SetField(FieldContentLoader::Load(loader.Folder()));
    PlayerCardLook::Install(*loaded->game);
    loaded->battle = std::make_unique<BattleAssets>(*loaded->game, SoundLibrary(loader.Folder()));
    return loaded;
}

}  // namespace

std::shared_ptr<const GameContent> RegisterGameScenes(platform::Engine& engine) {
    std::shared_ptr<const LoadedContent> loaded = LoadContent();
    for (std::string_view name : GameSceneNames) {
        if (name == GameSceneName) {
            engine.RegisterScene(std::string(name), [loaded](platform::Scene& scene) {
                BuildGameScene(scene, *loaded->game, *loaded->battle);
            });
        } else {
            engine.RegisterScene(std::string(name), [loaded, n = std::string(name)](platform::Scene& scene) {
                BuildPlaceholderScene(scene, n, *loaded->game);
            });
        }
    }
    return std::shared_ptr<const GameContent>(loaded, loaded->game.get());
}

}  // namespace content
