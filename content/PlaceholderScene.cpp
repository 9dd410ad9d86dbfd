#include "content/PlaceholderScene.h"

#include "content/BattleLayout.h"
#include "content/GameSceneBuilder.h"
#include "content/SceneKit.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace content {

namespace layout = battle_layout;

void BuildPlaceholderScene(platform::Scene& scene, const std::string& name) {
    platform::Node& root = *scene.CreateRoot("Placeholder");
    root.SetSize(layout::ScreenSize);
    SceneKit::Window(root, "Panel", {820, 560});
    SceneKit::Label(root, "Title", name, {0, 140, 0}, {760, 100}, 72, layout::TitleColor);
    platform::Engine& engine = scene.GetEngine();
    SceneKit::Button(root, "PlayButton", "To battle", {0, -100, 0}, layout::ButtonSize, layout::ButtonColor,
                     "LoadGameScene", [&engine] { engine.LoadScene(GameSceneName); });
}

}  // namespace content
