#pragma once
// Everything the game's scenes are built from, read once per engine: the content records and
// templates, the battle's assets (sounds, collection track, the win window's small
// templates), the entry screen's links and the tutorial's hints. The scene builders share it; it
// lives as long as the engine that may build scenes from it.
#include <memory>
#include <vector>

#include "content/EntryLinks.h"
#include "content/GameContent.h"
#include "content/PrivacyConfig.h"
#include "content/TutorialContent.h"
#include "scenes/battle/BattleAssets.h"

namespace scenes {

struct SceneContent {
    std::unique_ptr<content::GameContent> game;
    std::unique_ptr<BattleAssets> assets;
    std::vector<content::EntryLink> links;
    content::TutorialContent tutorial;
    content::PrivacyConfig privacy;

    const content::GameContent& Game() const { return *game; }
    const BattleAssets& Assets() const { return *assets; }
    const content::TutorialContent& Tutorial() const { return tutorial; }
};

// A scene's builder: creates the scene's root nodes, adds their behaviours and wires them, with
// the scene not yet live.
using SceneBuild = void (*)(platform::Scene& scene, const SceneContent& content);

}  // namespace scenes
