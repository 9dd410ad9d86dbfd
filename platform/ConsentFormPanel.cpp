#include "platform/ConsentFormPanel.h"

#include <string>
#include <utility>

#include "platform/ConsentFormLayout.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Weak.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

namespace layout = consent_layout;

void ChoiceButton(Node& card, std::string name, std::string caption, Vec2 position, Vec2 size, Color face, Color ink,
                  float fontSize, std::string operation, Weak<ConsentFormPanel> panel,
                  ConsentFormPanel::Choice choice) {
    OverlayPanel::RoundButton(card, std::move(name), std::move(caption), position, size, {face, ink, fontSize},
                              std::move(operation), [panel, choice] {
                                  if (auto* p = panel.Get()) p->Choose(choice);
                              });
}

}  // namespace

ConsentFormPanel& ConsentFormPanel::Open(Engine& engine, int sortingOrder, std::function<void(Choice)> onChoice) {
    // The dim over the whole screen catches every tap outside the card and hands it to no one.
    OverlayPanel& overlay = OverlayPanel::Open(engine, "ConsentForm", sortingOrder, layout::Dim);
    Node& root = overlay.GetNode();
    // The player answers the form even while a full-screen ad under it holds the game.
    engine.TakeTapsWhileHeld(root);
    auto* panel = root.AddBehaviour<ConsentFormPanel>();
    panel->_onChoice = std::move(onChoice);

    Image& cardFace =
        OverlayPanel::Rounded(root, "Card", layout::CardPosition, layout::CardSize, layout::CardColor, layout::CardRadius);
    Node& card = overlay.Place(cardFace.GetNode(), OverlayPlace::Centre);
    card.SetCatchesTaps(true);
    // The shield without its emoji-style selector: the web build's cut of the emoji face gives
    // the selector a width of its own, which would shrink the picture to fit.
    OverlayPanel::Picture(card, "Icon", std::string(Image::EmojiPrefix) + "🛡", layout::IconPosition,
                          layout::IconSize);
    OverlayPanel::Label(card, "Title", "Deck Heroes asks for your consent to use your personal data to:",
                        layout::TitlePosition, layout::TitleSize, 46, layout::Ink, true);
    OverlayPanel::Label(card, "Purposes",
                        "• show you personalised ads\n• measure how ads perform\n• improve the ads you see",
                        layout::PurposesPosition, layout::PurposesSize, 38, layout::Ink, false)
        .SetAlignment(TextAlignment::Left);
    OverlayPanel::Label(card, "Note", "Your choice is kept on this device. You can play either way.",
                        layout::NotePosition, layout::NoteSize, layout::NoteFontSize, layout::MutedInk, false);
    Weak<ConsentFormPanel> weak(panel);
    ChoiceButton(card, "ConsentButton", "Consent", layout::ConsentPosition, layout::ChoiceSize, layout::AcceptColor,
                 layout::White, layout::ChoiceFontSize, "Consent", weak, Choice::Consent);
    ChoiceButton(card, "DoNotConsentButton", "Do not consent", layout::DoNotConsentPosition, layout::ChoiceSize,
                 layout::DeclineColor, layout::Ink, layout::ChoiceFontSize, "DoNotConsent", weak,
                 Choice::DoNotConsent);
    ChoiceButton(card, "CloseButton", "✕", layout::ClosePosition, layout::CloseSize, layout::DeclineColor, layout::Ink,
                 layout::ChoiceFontSize, "CloseConsentForm", weak, Choice::Dismiss);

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
