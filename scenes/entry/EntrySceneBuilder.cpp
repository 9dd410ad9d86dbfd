/*
 * Assembles the entry screen as two roots, a background and an entry node whose title and menu
 * share the same space. The helpers build one branch each and hand back the node or behaviour that
 * a later step needs, so the order of calls in BuildEntryScene follows those dependencies. Control
 * then passes to button actions: each holds a weak reference to its target, checks it at the press
 * and does nothing if the target is gone. The reset goes through a question first, so the menu's
 * own button only opens that question.
 */
#include "scenes/entry/EntrySceneBuilder.h"

#include <functional>
#include <string>

#include "content/EntryLinks.h"
#include "map/EntryPoint.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "results/BackgroundChanger.h"
#include "results/GameStartScreen.h"
#include "scenes/SceneContent.h"
#include "scenes/SceneKit.h"
#include "scenes/ScenePieces.h"
#include "scenes/battle/BattleLayout.h"
#include "scenes/entry/EntryLayout.h"
#include "shell/PPShower.h"
#include "shell/ResetButton.h"

namespace scenes {

using content::EntryLink;

namespace {

namespace layout = entry_layout;
namespace look = battle_layout;
using platform::Node;
using platform::Vec3;
using platform::Weak;

// Puts the prefix that Image defines for emoji before the character, which makes a picture name
// that SceneKit::Picture can take like any other.
std::string Emoji(std::string_view emoji) { return std::string(platform::Image::EmojiPrefix) + std::string(emoji); }

// Hands back the changer so that BuildMenu can tie the background button to it.
results::BackgroundChanger& BuildBackground(platform::Scene& scene) {
    Node& root = *scene.CreateRoot("Background");
    root.SetSize(layout::ScreenSize);
    auto* changer = root.AddBehaviour<results::BackgroundChanger>();
    // Starts with the same entry that is first in the changer's list below, so the picture on
    // screen and the start of the cycle agree.
    auto& back = SceneKit::Picture(root, "Back", layout::Backgrounds[0], {}, layout::CoverSize);
    back.SetCornerRadius(1);
    changer->_backgrounds.emplace_back(&back);
    for (const char* picture : layout::Backgrounds) changer->_backgroundSprites.emplace_back(picture);
    // Faint cards scattered behind everything.
    static constexpr std::array<Vec3, 5> Cards{
        {{-380, 760, 0}, {400, 560, 0}, {-420, -300, 0}, {380, -520, 0}, {-150, -820, 0}}};
    // Neighbours in the list tilt opposite ways: cards 0, 2 and 4 by -14 degrees, cards 1 and 3 by
    // 14.
    for (std::size_t i = 0; i < Cards.size(); ++i) {
        auto& card = SceneKit::Panel(root, "Decor", Cards[i], {200, 275}, layout::DecorColor, 26);
        card.GetNode().SetLocalRotation({0, 0, i % 2 ? 14.0f : -14.0f});
    }
    return *changer;
}

// Three hero cards fanned out.
void BuildArt(Node& parent, Vec3 position, float scale) {
    Node& art = SceneKit::Child(parent, "Art", position);
    // The scale sits on the group's node, so the sizes and offsets below stay the same for both
    // uses: in the menu, at 0.55, the spread of 170 shows as 93.5.
    art.SetLocalScale(scale);
    static constexpr std::array<const char*, 3> Faces{"🧝", "🛡️", "🧙"};
    for (int i = 0; i < 3; ++i) {
        // Runs -1, 0, 1 and drives both place and turn: the left card lands at x -170 turned by 12
        // degrees, the middle one at 0 unturned and raised by 30, the right one at 170 turned by
        // -12.
        const float side = static_cast<float>(i - 1);
        Node& card = SceneKit::Panel(art, "Card", {side * layout::ArtCardSpread, i == 1 ? 30.0f : 0.0f, 0},
                                     {layout::ArtCardSize.x, layout::ArtCardSize.y * 1.35f}, look::PanelEdgeColor, 28)
                         .GetNode();
        card.SetLocalRotation({0, 0, -side * layout::ArtCardTurn});
        // 20 units smaller than the card in both directions (210 x 290.5 inside 230 x 310.5),
        // which leaves a rim of 10 in the edge colour all round.
        SceneKit::Panel(card, "Face", {}, {layout::ArtCardSize.x - 20, layout::ArtCardSize.y * 1.35f - 20},
                        look::PanelColor, 22);
        SceneKit::Picture(card, "Portrait", Emoji(Faces[static_cast<std::size_t>(i)]), {}, layout::ArtCardSize * 0.7f);
    }
}

// Gathers the whole title under one node, so the start screen can switch it off as a single
// object.
Node& BuildTitle(Node& entry) {
    Node& title = SceneKit::Child(entry, "Title", {}, layout::ScreenSize);
    BuildArt(title, layout::ArtPosition, 1);
    SceneKit::Label(title, "TitleText", "Deck Heroes", layout::TitlePosition, layout::TitleSize, layout::TitleFontSize,
                    look::TitleColor);
    SceneKit::Label(title, "Tagline", "Build your deck. Clear the map.", layout::TaglinePosition, layout::TaglineSize,
                    layout::TaglineFontSize, look::TextColor);
    SceneKit::Label(title, "PressText", "Tap anywhere to start", layout::PressPosition, layout::PressSize,
                    layout::PressFontSize, layout::PressColor);
    return title;
}

// A caption that says what the button opens may be longer than the button: it is drawn smaller.
void ShrinkCaption(platform::Button& button) {
    // A button without a "Caption" child, or whose caption carries no Text, is left as it is.
    if (Node* caption = button.GetNode().FindChild("Caption"))
        if (auto* text = caption->GetBehaviour<platform::Text>()) text->SetShrinkToFit(true);
}

// Grows or shrinks `node` (the reset confirmation) to `scale`.
std::function<void()> ScaleTo(Node& node, float scale) {
    // Nothing moves here: the returned action does the scaling when a button runs it, and looks up
    // the engine only then. The same helper opens the question with scale 1 and closes it with 0.
    return [weak = Weak<Node>(&node), scale] {
        Node* target = weak.Get();
        if (!target) return;
        platform::Engine& engine = *target->GetEngine();
        // Ends a scaling still under way before starting the next. Without this, Keep pressed
        // within 0.2 seconds of Reset would leave two tweens pulling the node towards 1 and 0 at
        // once.
        engine.Tweens().Kill(*target);
        engine.Tweens().Scale(*target, scale, layout::ResetConfirmPopDuration);
    };
}

// "Erase all progress?" over the menu, hidden until the menu's Reset asks: Erase runs the reset
// (ResetButton.ResetSaves), Keep puts the question away. Its backdrop takes every other tap.
Node& BuildResetConfirm(Node& menu) {
    Node& confirm = SceneKit::Hidden(SceneKit::Child(menu, "ResetConfirm", {}, layout::ResetConfirmSize));
    // Comes before the panel and the buttons because later children are drawn on top; added after
    // them, it would cover the answers and take their taps.
    SceneKit::Backdrop(confirm);
    SceneKit::Window(confirm, "Panel", layout::ResetConfirmSize);
    SceneKit::Label(confirm, "Question", "Erase all progress?", layout::ResetQuestionPosition,
                    layout::ResetQuestionSize, layout::ResetQuestionFontSize, look::TitleColor);
    SceneKit::Label(confirm, "Warning", "Heroes, levels and coins are lost.", layout::ResetWarningPosition,
                    layout::ResetWarningSize, layout::ResetWarningFontSize, look::TextColor);
    auto* reset = confirm.AddBehaviour<shell::ResetButton>();
    SceneKit::Button(confirm, "EraseButton", "Erase", layout::EraseButtonPosition, layout::ConfirmButtonSize,
                     layout::ResetButtonColor, "ResetSaves", [weak = Weak<shell::ResetButton>(reset)] {
                         if (auto* r = weak.Get()) r->ResetSaves();
                     });
    SceneKit::Button(confirm, "KeepButton", "Keep", layout::KeepButtonPosition, layout::ConfirmButtonSize,
                     look::ButtonColor, "KeepSaves", ScaleTo(confirm, 0));
    return confirm;
}

// The entry point and the changer must already exist, since the button actions made here refer to
// them. Both are kept as weak references, so the menu does not own either.
Node& BuildMenu(Node& entry, const SceneContent& content, map::EntryPoint& point,
                results::BackgroundChanger& backgrounds) {
    Node& menu = SceneKit::Child(entry, "Menu", {}, layout::ScreenSize);
    // Keeps the menu out of sight, children included, until the start screen brings it in on the
    // first press.
    menu.SetLocalScale(0);
    BuildArt(menu, layout::MenuArtPosition, layout::MenuArtScale);
    SceneKit::Label(menu, "TitleText", "Deck Heroes", layout::MenuTitlePosition, layout::MenuTitleSize,
                    layout::MenuTitleFontSize, look::TitleColor);
    // Window is given a size but no position, so this node carries the panel's offset. The buttons
    // are children of the menu instead, and their positions count from the screen's centre, not
    // from the panel's.
    Node& panel = SceneKit::Child(menu, "PanelPlace", layout::MenuPanelPosition, layout::MenuPanelSize);
    SceneKit::Window(panel, "Panel", layout::MenuPanelSize);

    Weak<map::EntryPoint> weak(&point);
    SceneKit::Button(menu, "PlayButton", "▶ Play", layout::PlayPosition, layout::PlaySize, look::ButtonColor,
                     "LoadMapScene", [weak] {
                         if (auto* p = weak.Get()) p->LoadMapScene();
                     });
    // Stops at the shorter of the two lists: with one link the second place stays empty, and a
    // third link would get no button.
    for (std::size_t i = 0; i < content.links.size() && i < layout::LinkPositions.size(); ++i) {
        const EntryLink& link = content.links[i];
        // The action captures the address by value, because it runs long after the loop's
        // reference to the link has gone.
        auto& button = SceneKit::Button(menu, "LinkButton", link.caption, layout::LinkPositions[i], layout::LinkSize,
                                        layout::LinkColor, "OpenLing", [weak, address = link.address] {
                                            if (auto* p = weak.Get()) p->OpenLing(address);
                                        });
        ShrinkCaption(button);
    }
    // The stand-alone policy button opens the part of the policy about the player's data; the link
    // above it (links.json) the whole policy page.
    auto* policy = menu.AddBehaviour<shell::PPShower>(content.privacy.privacyButtonPolicyAddress);
    Weak<shell::PPShower> weakPolicy(policy);
    ShrinkCaption(SceneKit::Button(menu, "PolicyButton", "🔒 Your data", layout::PolicyButtonPosition,
                                   layout::SmallButtonSize, layout::PolicyButtonColor, "ShowPolicy", [weakPolicy] {
                                       if (auto* p = weakPolicy.Get()) p->ShowPolicy();
                                   }));
    // Reset asks first (its action is set once the question is built): only the question's Erase
    // wipes the progress.
    platform::Button& reset = SceneKit::Button(menu, "ResetButton", "🗑️ Reset", layout::ResetButtonPosition,
                                               layout::SmallButtonSize, layout::ResetButtonColor, "AskResetSaves",
                                               nullptr);
    Weak<results::BackgroundChanger> changer(&backgrounds);
    ShrinkCaption(SceneKit::Button(menu, "BackgroundButton", "🎨 Colours", layout::BackgroundButtonPosition,
                                   layout::BackgroundButtonSize, layout::BackgroundButtonColor, "ChangeBackground",
                                   [changer] {
                                       if (auto* c = changer.Get()) c->ChangeBackground();
                                   }));
    // Last, so that it is drawn over the menu and takes its taps while it is open.
    reset.SetOnClick("AskResetSaves", ScaleTo(BuildResetConfirm(menu), 1));
    return menu;
}

}  // namespace

// The background root is made before the entry root so that it is drawn behind it. The entry point
// comes before the menu whose buttons call it, and the start screen receives title and menu only
// once both are built.
void BuildEntryScene(platform::Scene& scene, const SceneContent& content) {
    ScenePieces::AddCameraFit(scene);
    results::BackgroundChanger& backgrounds = BuildBackground(scene);
    Node& entry = *scene.CreateRoot("Entry");
    entry.SetSize(layout::ScreenSize);
    auto* point = entry.AddBehaviour<map::EntryPoint>();
    auto* start = entry.AddBehaviour<results::GameStartScreen>();
    Node& title = BuildTitle(entry);
    Node& menu = BuildMenu(entry, content, *point, backgrounds);
    // The first press swaps these two lists: the menu is brought in and the title is put away.
    // Anything else that should change at that moment has to be added to one of them.
    start->_objectsForEnable.emplace_back(&menu);
    start->_objectsForDisable.emplace_back(&title);
    // Added after the entry root, so the settings are drawn over both the title and the menu.
    ScenePieces::AddSettingsMenu(scene, content);
}

}  // namespace scenes
