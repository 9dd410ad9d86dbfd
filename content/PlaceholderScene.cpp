/*
 * Fills one root node with a window, a picture, a title and a button that loads the entry scene;
 * nothing is read from the content.
 */
#include "content/PlaceholderScene.h"

#include "content/BattleLayout.h"
#include "content/SceneContent.h"
#include "content/SceneKit.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "shell/SceneNames.h"

namespace content {
namespace {

namespace layout = battle_layout;
namespace scenes = shell::scenes;

}  // namespace

void BuildPlaceholderScene(platform::Scene& scene, const SceneContent& /*content*/) {
    platform::Node& root = *scene.CreateRoot("Placeholder");
    root.SetSize(layout::ScreenSize);
    SceneKit::Window(root, "Panel", {820, 560});
    SceneKit::Picture(root, "Picture", "emoji:🃏", {0, 470, 0}, {260, 260});
    SceneKit::Label(root, "Title", "Deck Heroes", {0, 140, 0}, {760, 100}, 72, layout::TitleColor);
    // The click handler outlives this function, but its capture refers to the engine itself, not
    // to this local name, so the engine must outlive the button.
    platform::Engine& engine = scene.GetEngine();
    SceneKit::Button(root, "PlayButton", "Start", {0, -100, 0}, layout::ButtonSize, layout::ButtonColor,
                     "LoadEntryScene", [&engine] { engine.LoadScene(scenes::Entry); });
}

}  // namespace content
