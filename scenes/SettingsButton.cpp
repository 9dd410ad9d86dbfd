/*
 * Builds one settings panel button as a small node tree: the gold edge is the root and carries the
 * Button, with face, icon and word as its children.
 */
#include "scenes/SettingsButton.h"

#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsLayout.h"
#include "scenes/battle/BattleLayout.h"

namespace scenes {

platform::Button& SettingsButton(platform::Node& parent, std::string name, platform::Vec3 position,
                                 const char* picture, const char* caption, std::string operation,
                                 std::function<void()> action) {
    namespace s = settings_layout;
    // The face covers all but a rim of 5: 460 x 130 grows to 470 x 140, and the corner radius from
    // 30 to 35 keeps both curves concentric.
    const platform::Vec2 outer{s::ButtonSize.x + 2 * s::Edge, s::ButtonSize.y + 2 * s::Edge};
    platform::Image& edge =
        SceneKit::Panel(parent, std::move(name), position, outer, s::EdgeColor, s::ButtonRadius + s::Edge);
    edge.SetRaycastTarget(true);
    platform::Node& node = edge.GetNode();
    SceneKit::Panel(node, "Face", {}, s::ButtonSize, s::FaceColor, s::ButtonRadius);
    platform::Image& icon = SceneKit::Picture(node, "Icon", picture, s::IconOffset, {s::IconSize, s::IconSize});
    auto& label = SceneKit::Label(node, "Caption", caption, s::CaptionOffset, s::CaptionSize, s::CaptionFontSize,
                                  battle_layout::TextColor);
    // The 320-wide box is centred at x 52, so a word of any length starts at x -108.
    label.SetAlignment(platform::TextAlignment::Left);
    auto* button = node.AddBehaviour<platform::Button>();
    button->SetOnClick(std::move(operation), std::move(action));
    button->SetTargetGraphic(&icon);
    return *button;
}

}  // namespace scenes
