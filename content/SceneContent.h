#pragma once
// Everything the game's scenes are built from, read once per engine: the content records and
// templates, the battle's assets (sounds, collection track, the win window's small
// templates) and the entry screen's links. The scene builders share it; it lives as long as the engine that may build scenes
// from it.
#include <memory>
#include <vector>

#include "content/BattleAssets.h"
#include "content/EntryLinks.h"
#include "content/GameContent.h"
#include "content/PrivacyConfig.h"

namespace content {

struct SceneContent {
    std::unique_ptr<GameContent> game;
    std::unique_ptr<BattleAssets> assets;
    std::vector<EntryLink> links;
    PrivacyConfig privacy;

    const GameContent& Game() const { return *game; }
    const BattleAssets& Assets() const { return *assets; }
};

// A scene's builder: creates the scene's root nodes, adds their behaviours and wires them, with
// the scene not yet live.
using SceneBuild = void (*)(platform::Scene& scene, const SceneContent& content);

}  // namespace content
