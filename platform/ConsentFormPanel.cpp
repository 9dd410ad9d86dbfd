#include "platform/ConsentFormPanel.h"

#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Overlay units are reference pixels of the 1080 x 1920 portrait screen, origin bottom-left.
constexpr Vec2 kScreen{1080, 1920};
constexpr Vec2 kCardSize{920, 1060};
constexpr Color kDim{0, 0, 0, 0.62f};
constexpr Color kCard{0.97f, 0.97f, 0.98f, 1};
constexpr Color kInk{0.13f, 0.15f, 0.2f, 1};
constexpr Color kMutedInk{0.33f, 0.36f, 0.42f, 1};
constexpr Color kAccept{0.1f, 0.42f, 0.85f, 1};
constexpr Color kDecline{0.86f, 0.88f, 0.92f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Vec2 kChoiceSize{760, 116};

Node& Child(Node& parent, std::string name, Vec3 position, Vec2 size) {
    Node* node = parent.CreateChild(std::move(name));
    node->SetLocalPosition(position);
    node->SetSize(size);
    return *node;
}

Image& Panel(Node& parent, std::string name, Vec3 position, Vec2 size, Color color, float radius) {
    auto* image = Child(parent, std::move(name), position, size).AddBehaviour<Image>("", color);
    image->SetCornerRadius(radius);
    return *image;
}

Text& Label(Node& parent, std::string name, std::string text, Vec3 position, Vec2 size, float fontSize, Color color,
            bool bold) {
    auto* label = Child(parent, std::move(name), position, size).AddBehaviour<Text>(std::move(text), fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetWrap(true);
    return *label;
}

void ChoiceButton(Node& parent, std::string name, std::string caption, Vec3 position, Vec2 size, Color face,
                  Color ink, std::string operation, Weak<ConsentFormPanel> panel, ConsentFormPanel::Choice choice) {
    Image& image = Panel(parent, std::move(name), position, size, face, size.y / 2);
    image.SetRaycastTarget(true);
    auto* button = image.GetNode().AddBehaviour<Button>();
    button->SetTargetGraphic(&image);
    button->SetOnClick(std::move(operation), [panel, choice] {
        if (auto* p = panel.Get()) p->Choose(choice);
    });
    Label(image.GetNode(), "Caption", std::move(caption), {}, size, 46, ink, true);
}

}  // namespace

ConsentFormPanel& ConsentFormPanel::Open(Engine& engine, int sortingOrder, std::function<void(Choice)> onChoice) {
    Node& root = *engine.PersistentScene().CreateRoot("ConsentForm");
    root.SetLayer(DrawLayer::Overlay);
    root.SetSortingOrder(sortingOrder);
    root.SetLocalPosition({kScreen.x / 2, kScreen.y / 2, 0});
    root.SetSize(kScreen);
    auto* panel = root.AddBehaviour<ConsentFormPanel>();
    panel->_onChoice = std::move(onChoice);

    // The dim layer catches every tap outside the card and hands it to no one.
    Panel(root, "Backdrop", {}, kScreen, kDim, 0).SetRaycastTarget(true);
    Node& card = Panel(root, "Card", {0, -20, 0}, kCardSize, kCard, 44).GetNode();
    card.SetCatchesTaps(true);
    card.CreateChild("Icon")->AddBehaviour<Image>(std::string(Image::EmojiPrefix) + "🛡️");
    card.Children().back()->SetLocalPosition({0, 400, 0});
    card.Children().back()->SetSize({130, 130});
    Label(card, "Title", "Deck Heroes asks for your consent to use your personal data to:", {0, 240, 0},
          {800, 150}, 46, kInk, true);
    Label(card, "Purposes",
          "• show you personalised ads\n• measure how ads perform\n• improve the ads you see", {0, 80, 0}, {760, 170},
          38, kInk, false)
        .SetAlignment(TextAlignment::Left);
    Label(card, "Note", "Your choice is kept on this device. You can play either way.", {0, -50, 0}, {800, 90}, 32,
          kMutedInk, false);
    Weak<ConsentFormPanel> weak(panel);
    ChoiceButton(card, "ConsentButton", "Consent", {0, -200, 0}, kChoiceSize, kAccept, kWhite, "Consent", weak,
                 Choice::Consent);
    ChoiceButton(card, "DoNotConsentButton", "Do not consent", {0, -350, 0}, kChoiceSize, kDecline, kInk,
                 "DoNotConsent", weak, Choice::DoNotConsent);
    ChoiceButton(card, "CloseButton", "✕", {kCardSize.x / 2 - 70, kCardSize.y / 2 - 70, 0}, {96, 96}, kDecline, kInk,
                 "CloseConsentForm", weak, Choice::Dismiss);

    return *panel;
}

void ConsentFormPanel::Choose(Choice choice) {
    if (_chosen) return;
    _chosen = true;
    GetEngine().Destroy(&GetNode());
    // Moved out first: the callback may open the next form.
    auto onChoice = std::move(_onChoice);
    if (onChoice) onChoice(choice);
}

DECK_MEMBERS(ConsentFormPanel, DECK_FIELD(_chosen))

}  // namespace platform
