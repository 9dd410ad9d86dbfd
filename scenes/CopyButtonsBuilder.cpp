#include "scenes/CopyButtonsBuilder.h"

#include <functional>
#include <string>

#include "scenes/battle/BattleLayout.h"
#include "scenes/CopyButtonsLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsLayout.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenEdgeAnchor.h"
#include "platform/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CopyButtons.h"
#include "shell/Notice.h"
#include "shell/SettingsMenu.h"

namespace scenes {
namespace {

using platform::Node;
namespace c = copy_layout;
namespace s = settings_layout;
namespace layout = battle_layout;

// A wide button of the settings row's look: the gold edge, the face, the icon left of its words.
void WideButton(Node& parent, std::string name, platform::Vec3 position, const char* picture, const char* caption,
                std::string operation, std::function<void()> action) {
    const platform::Vec2 outer{c::ButtonSize.x + 2 * s::Edge, c::ButtonSize.y + 2 * s::Edge};
    platform::Image& edge =
        SceneKit::Panel(parent, std::move(name), position, outer, s::EdgeColor, s::ButtonRadius + s::Edge);
    edge.SetRaycastTarget(true);
    Node& node = edge.GetNode();
    SceneKit::Panel(node, "Face", {}, c::ButtonSize, s::FaceColor, s::ButtonRadius);
    platform::Image& icon = SceneKit::Picture(node, "Icon", picture, c::IconOffset, {c::IconSize, c::IconSize});
    auto& label =
        SceneKit::Label(node, "Caption", caption, c::CaptionOffset, c::CaptionSize, c::CaptionFontSize, layout::TextColor);
    label.SetShrinkToFit(true);
    auto* button = node.AddBehaviour<platform::Button>();
    button->SetOnClick(std::move(operation), std::move(action));
    button->SetTargetGraphic(&icon);
}

}  // namespace

void CopyButtonsBuilder::AddCopyButtons(Node& menuRoot, shell::SettingsMenu& menu) {
    using shell::CopyButtons;
    Node& copies = SceneKit::Child(menuRoot, "Copies");
    auto* buttons = copies.AddBehaviour<CopyButtons>();
    buttons->_menu = &menu;
    // The strip takes the taps of what lies under it while the menu is open.
    platform::Image& strip =
        SceneKit::Panel(copies, "Strip", c::StripPosition, c::StripSize, s::StripColor, c::StripRadius);
    strip.SetRaycastTarget(true);
    strip.GetNode().SetSortingOrder(s::StripSortingOrder);
    platform::Weak<CopyButtons> weak(buttons);
    auto run = [weak](void (CopyButtons::*operation)()) {
        return [weak, operation] {
            if (CopyButtons* b = weak.Get()) (b->*operation)();
        };
    };
    WideButton(copies, "SaveCopyButton", c::SavePosition, c::SavePicture, c::SaveCaption, "SaveCopy",
               run(&CopyButtons::SaveCopy));
    WideButton(copies, "LoadCopyButton", c::LoadPosition, c::LoadPicture, c::LoadCaption, "LoadCopy",
               run(&CopyButtons::LoadCopy));
}

void CopyButtonsBuilder::AddNotice(platform::Scene& scene) {
    if (shell::Notice::Instance()) return;
    Node& root = *scene.CreateRoot("Notice");
    root.SetLayer(platform::DrawLayer::Overlay);
    root.SetSortingOrder(c::NoticeSortingOrder);
    root.SetLocalPosition(c::NoticePosition);
    root.SetSize(c::NoticeSize);
    root.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Top);
    auto* notice = root.AddBehaviour<shell::Notice>();
    const platform::Vec2 outer{c::NoticeSize.x + 2 * c::NoticeEdge, c::NoticeSize.y + 2 * c::NoticeEdge};
    platform::Image& edge =
        SceneKit::Panel(root, "Edge", {}, outer, c::NoticeNewsColor, c::NoticeRadius + c::NoticeEdge);
    edge.SetRaycastTarget(true);
    SceneKit::Panel(edge.GetNode(), "Face", {}, c::NoticeSize, c::NoticeFaceColor, c::NoticeRadius);
    auto& text = SceneKit::Label(edge.GetNode(), "Text", "", {}, c::NoticeTextSize, c::NoticeFontSize,
                                 layout::TextColor);
    text.SetWrap(true);
    notice->_text = &text;
    notice->_edge = &edge;
    notice->_newsColor = c::NoticeNewsColor;
    notice->_problemColor = c::NoticeProblemColor;
    platform::Weak<shell::Notice> weak(notice);
    edge.GetNode().AddBehaviour<platform::Button>()->SetOnClick("CloseNotice", [weak] {
        if (shell::Notice* n = weak.Get()) n->CloseNotice();
    });
}

}  // namespace scenes
