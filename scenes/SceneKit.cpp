/*
 * Builds interface elements by stacking small steps: Child makes a placed and sized node, Panel,
 * Picture and Label each put one behaviour on such a node, and Window, Button and Backdrop are
 * composed from Panel. The helpers keep no state of their own; what they return is a reference
 * into the node tree, which owns the element. Siblings are created back to front, since later ones
 * are drawn over earlier ones.
 */
#include "scenes/SceneKit.h"

#include <utility>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadingBackdrop.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/battle/BattleLayout.h"

namespace scenes {

namespace layout = battle_layout;
using platform::Color;
using platform::Node;
using platform::Vec2;
using platform::Vec3;

Node& SceneKit::Root(platform::Scene& scene, std::string name, Vec3 position, Vec2 size) {
    Node* root = scene.CreateRoot(std::move(name));
    root->SetLocalPosition(position);
    root->SetSize(size);
    return *root;
}

Node& SceneKit::Child(Node& parent, std::string name, Vec3 position, Vec2 size) {
    Node* node = parent.CreateChild(std::move(name));
    node->SetLocalPosition(position);
    node->SetSize(size);
    return *node;
}

platform::Image& SceneKit::Panel(Node& parent, std::string name, Vec3 position, Vec2 size, Color color,
                                 float radius) {
    auto* image = Child(parent, std::move(name), position, size).AddBehaviour<platform::Image>("", color);
    image->SetCornerRadius(radius);
    return *image;
}

// The edge is a sibling of the returned panel, not its parent, so moving, scaling or hiding the
// window as a whole has to be done on `parent`. Adding PanelEdge to the radius as well keeps the
// border equally wide around the corners.
Node& SceneKit::Window(Node& parent, std::string name, Vec2 size) {
    Vec2 outer{size.x + 2 * layout::PanelEdge, size.y + 2 * layout::PanelEdge};
    // Copies `name` for the edge, so it must come before the next line moves it away.
    Panel(parent, name + "Edge", {}, outer, layout::PanelEdgeColor, layout::PanelRadius + layout::PanelEdge);
    return Panel(parent, std::move(name), {}, size, layout::PanelColor, layout::PanelRadius).GetNode();
}

platform::Image& SceneKit::Picture(Node& parent, std::string name, std::string picture, Vec3 position, Vec2 size) {
    return *Child(parent, std::move(name), position, size).AddBehaviour<platform::Image>(std::move(picture));
}

platform::Text& SceneKit::Label(Node& parent, std::string name, std::string text, Vec3 position, Vec2 size,
                                float fontSize, Color color) {
    auto* label =
        Child(parent, std::move(name), position, size).AddBehaviour<platform::Text>(std::move(text), fontSize);
    label->SetColor(color);
    label->SetBold(true);
    // The outline grows with the font: a 42-unit label gets 3 units.
    label->SetOutline(platform::TextOutline{{0, 0, 0, 0.85f}, fontSize / 14});
    return *label;
}

platform::Button& SceneKit::Button(Node& parent, std::string name, std::string caption, Vec3 position, Vec2 size,
                                   Color color, std::string operation, std::function<void()> action) {
    platform::Image& face = Panel(parent, std::move(name), position, size, color, layout::ButtonRadius);
    // The face takes the taps for the whole button; the caption is only a child drawn on it.
    face.SetRaycastTarget(true);
    Node& node = face.GetNode();
    auto* button = node.AddBehaviour<platform::Button>();
    button->SetOnClick(std::move(operation), std::move(action));
    button->SetTargetGraphic(&face);
    Label(node, "Caption", std::move(caption), {}, size, layout::ButtonFontSize, layout::TextColor);
    return *button;
}

platform::Image& SceneKit::Backdrop(Node& parent, float alpha) { return Backdrop(parent, alpha, layout::CoverSize); }

platform::Image& SceneKit::Backdrop(Node& parent, float alpha, Vec2 size) {
    platform::Color color = layout::BackdropColor;
    // Replaces the layout colour's own alpha; the same value goes to FadingBackdrop below.
    color.a = alpha;
    platform::Image& backdrop = Panel(parent, "Backdrop", {}, size, color, 0);
    backdrop.SetRaycastTarget(true);
    backdrop.GetNode().AddBehaviour<platform::FadingBackdrop>(&backdrop, alpha);
    return backdrop;
}

// Changes only the scale, leaving the node active. The former scale is not kept, so whoever shows
// the node must set it again.
Node& SceneKit::Hidden(Node& node) {
    node.SetLocalScale(0);
    return node;
}

std::string SceneKit::Emoji(std::string_view emoji) {
    return std::string(platform::Image::EmojiPrefix) + std::string(emoji);
}

}  // namespace scenes
