/*
 * Builds full-screen panels in code and keeps their pieces in place as the screen changes size.
 * Open creates the root with its backdrop and fits it; Place records how a piece was laid out for
 * the reference screen, and Fit works out its real position and size from that record. Fit runs
 * after Open, after each Place and on every screen change, so it must give the same result however
 * often it is repeated. The remaining helpers create child nodes with an image, a label or a
 * button on them.
 */
#include "platform/ui/OverlayPanel.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

OverlayPanel& OverlayPanel::Open(Engine& engine, std::string name, int sortingOrder, Color backdrop) {
    Node& root = *engine.PersistentScene().CreateRoot(std::move(name));
    root.SetLayer(DrawLayer::Overlay);
    root.SetSortingOrder(sortingOrder);
    // The backdrop is the root's own picture: it is exactly the screen, and every tap on the
    // screen that no piece of the panel takes lands on it and goes no further.
    root.AddBehaviour<Image>("", backdrop)->SetRaycastTarget(true);
    auto& panel = *root.AddBehaviour<OverlayPanel>();
    panel.Fit();
    return panel;
}

void OverlayPanel::OnCreated() {
    GetEngine().ScreenChanged().Subscribe(this, [this] { Fit(); });
}

// The node's current position and size become its layout for the reference screen, so set both
// before calling. Placing a node that Fit has already shifted would count the extra height twice.
Node& OverlayPanel::Place(Node& node, OverlayPlace place) {
    _placed.push_back({Weak<Node>(&node), place, node.LocalPosition(), node.Size()});
    Fit();
    return node;
}

void OverlayPanel::Fit() {
    const Vec2 screen = GetEngine().MainCamera().ScreenSize();
    _fittedScreen = screen;
    Node& root = GetNode();
    // The root's origin is the middle of the screen, so the positions of its direct children count
    // from there.
    root.SetLocalPosition({screen.x / 2, screen.y / 2, 0});
    root.SetSize(screen);
    // What the screen has beyond the reference, split evenly above and below the centre.
    const Vec2 grown = screen - Camera::ReferenceScreen;
    // With 200 units of extra height, Top moves up 100, Bottom moves down 100, and Stretch grows
    // by the full 200 while staying centred. Each result starts from the saved layout, so repeated
    // fits do not add up.
    for (const Placed& placed : _placed) {
        Node* node = placed.node.Get();
        // A destroyed node leaves its entry in the list, which is passed over here.
        if (!node) continue;
        Vec3 position = placed.laidOut;
        Vec2 size = placed.size;
        switch (placed.place) {
            case OverlayPlace::Centre: break;
            case OverlayPlace::Top: position.y += grown.y / 2; break;
            case OverlayPlace::Bottom: position.y -= grown.y / 2; break;
            case OverlayPlace::Stretch: size = size + grown; break;
        }
        if (node->LocalPosition() != position) node->SetLocalPosition(position);
        // The size is written for every place, Centre included, so a size set on the node after
        // Place lasts only until the next fit.
        node->SetSize(size);
    }
}

Node& OverlayPanel::Child(Node& parent, std::string name, Vec2 position, Vec2 size) {
    Node& node = *parent.CreateChild(std::move(name));
    node.SetLocalPosition({position.x, position.y, 0});
    node.SetSize(size);
    return node;
}

Image& OverlayPanel::Rounded(Node& parent, std::string name, Vec2 position, Vec2 size, Color color, float radius) {
    Image& image = *Child(parent, std::move(name), position, size).AddBehaviour<Image>("", color);
    image.SetCornerRadius(radius);
    return image;
}

Image& OverlayPanel::Picture(Node& parent, std::string name, std::string picture, Vec2 position, Vec2 size) {
    return *Child(parent, std::move(name), position, size).AddBehaviour<Image>(std::move(picture));
}

Text& OverlayPanel::Label(Node& parent, std::string name, std::string text, Vec2 position, Vec2 size, float fontSize,
                          Color color, bool bold) {
    Text& label = *Child(parent, std::move(name), position, size).AddBehaviour<Text>(std::move(text), fontSize);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetWrap(true);
    return label;
}

Button& OverlayPanel::RoundButton(Node& parent, std::string name, std::string caption, Vec2 position, Vec2 size,
                                  ButtonLook look, std::string operation, std::function<void()> action) {
    // A radius of half the height rounds the short ends into half circles.
    Image& face = Rounded(parent, std::move(name), position, size, look.face, size.y / 2);
    face.SetRaycastTarget(true);  // the tap reaches the button through its face
    Button& button = *face.GetNode().AddBehaviour<Button>();
    button.SetTargetGraphic(&face);
    button.SetOnClick(std::move(operation), std::move(action));
    // Without a font size in the look, the caption scales with the button: a height of 80 gives
    // 36.
    const float fontSize = look.fontSize > 0 ? look.fontSize : size.y * 0.45f;
    Label(face.GetNode(), "Caption", std::move(caption), {}, size, fontSize, look.ink, true);
    return button;
}

DECK_MEMBERS(OverlayPanel,
    DECK_FIELD(_fittedScreen))

}  // namespace platform
