/*
 * Assembles the settings menu and the coin counter from nodes, pictures and buttons, each under an
 * overlay root of its own. The behaviour is added to the root first, and its fields are then
 * filled with the child nodes as they are made. Clicks run back from each round button to the
 * settings menu through a weak reference. Child order matters, since it decides what is drawn on
 * top and takes the taps.
 */
#include "content/ScenePieces.h"

#include <functional>
#include <string>

#include "content/BattleLayout.h"
#include "content/SceneContent.h"
#include "content/SceneKit.h"
#include "content/SettingsLayout.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "results/feedback/CoinsCounter.h"
#include "shell/SettingsInfo.h"
#include "shell/SettingsMenu.h"

namespace content {
namespace {

namespace layout = battle_layout;
using platform::Node;

std::string Emoji(std::string_view emoji) { return std::string(platform::Image::EmojiPrefix) + std::string(emoji); }

// A round button with a gold edge and an icon; the icon is the picture that shows the state.
platform::Button& RoundButton(Node& parent, std::string name, const char* picture, std::string operation,
                              std::function<void()> action) {
    namespace s = settings_layout;
    // The edge shows as a ring because the panel behind is larger than the face: 122 + 2 * 5 = 132
    // wide. A corner radius of half the width, 66 here and 61 for the face, turns both squares
    // into circles.
    const platform::Vec2 outer{s::ButtonSize.x + 2 * s::Edge, s::ButtonSize.y + 2 * s::Edge};
    platform::Image& edge = SceneKit::Panel(parent, std::move(name), {}, outer, s::EdgeColor, outer.x / 2);
    // The button sits on the edge's node, so the edge is made the tap target and the gold ring
    // counts as part of the button.
    edge.SetRaycastTarget(true);
    Node& node = edge.GetNode();
    SceneKit::Panel(node, "Face", {}, s::ButtonSize, s::FaceColor, s::ButtonSize.x / 2);
    platform::Image& icon = SceneKit::Picture(node, "Icon", picture, {}, {s::IconSize, s::IconSize});
    auto* button = node.AddBehaviour<platform::Button>();
    button->SetOnClick(std::move(operation), std::move(action));
    button->SetTargetGraphic(&icon);
    return *button;
}

}  // namespace

void ScenePieces::AddSettingsMenu(platform::Scene& scene, const SceneContent& content) {
    namespace s = settings_layout;
    using shell::SettingsMenu;
    Node& root = *scene.CreateRoot("Settings");
    root.SetLayer(platform::DrawLayer::Overlay);
    root.SetSortingOrder(s::SortingOrder);
    root.SetLocalPosition(s::MenuPosition);
    root.SetSize(s::ButtonSize);
    auto* menu = root.AddBehaviour<SettingsMenu>();
    root.AddBehaviour<shell::SettingsInfo>();
    menu->_policyAddress = content.privacy.settingsMenuPolicyAddress;
    menu->_enabledSoundSprite = s::SoundOn;
    menu->_disabledSoundSprite = s::SoundOff;
    menu->_enabledMusicSprite = s::MusicOn;
    menu->_disabledMusicSprite = s::MusicOff;
    menu->_enabledVibroSprite = s::VibroOn;
    menu->_disabledVibroSprite = s::VibroOff;

    Node& points = SceneKit::Child(root, "Points");
    // The order of the places is kept, so index 0 here is place 0 of the layout. They are children
    // of the root and move with it.
    for (const platform::Vec3& place : s::Points) menu->_pointsForButtons.emplace_back(&SceneKit::Child(points, "Point", place));

    // The click actions hold the menu weakly: a click that arrives after the menu is gone finds
    // null and does nothing, where a raw pointer would dangle.
    platform::Weak<SettingsMenu> weak(menu);
    auto run = [weak](void (SettingsMenu::*operation)()) {
        return [weak, operation] {
            if (SettingsMenu* m = weak.Get()) (m->*operation)();
        };
    };
    // The sound, music and vibration buttons all start with their "on" picture here, whatever the
    // saved settings say.
    menu->_soundButton = &RoundButton(root, "SoundButton", s::SoundOn, "SwitchSound", run(&SettingsMenu::SwitchSound));
    menu->_musicButton = &RoundButton(root, "MusicButton", s::MusicOn, "SwitchMusic", run(&SettingsMenu::SwitchMusic));
    menu->_vibroButton = &RoundButton(root, "VibroButton", s::VibroOn, "SwitchVibro", run(&SettingsMenu::SwitchVibro));
    menu->_ppButton = &RoundButton(root, "PolicyButton", s::PolicyPicture, "ShowPolicy", run(&SettingsMenu::ShowPolicy));
    menu->_restartButton =
        &RoundButton(root, "RestartButton", s::RestartPicture, "RestartLevel", run(&SettingsMenu::RestartLevel));
    // Last, so that it is drawn over the folded row and takes its taps.
    RoundButton(root, "MenuButton", s::MenuPicture, "SwitchSettingsMenu", run(&SettingsMenu::SwitchSettingsMenu));
}

void ScenePieces::AddCoinsCounter(platform::Scene& scene) {
    // This test must come before CreateRoot, or each later scene would gain an empty "Coins" root.
    if (results::CoinsCounter::Instance()) return;
    Node& root = *scene.CreateRoot("Coins");
    root.SetLocalPosition(layout::CoinsCounterPosition);
    root.SetSize({100, 100});
    root.SetLayer(platform::DrawLayer::Overlay);
    auto* counter = root.AddBehaviour<results::CoinsCounter>();
    SceneKit::Picture(root, "Icon", Emoji("🪙"), layout::CounterIconOffset, layout::CounterIconSize);
    auto& count = SceneKit::Label(root, "CountText", "", layout::CounterTextOffset, layout::CounterTextSize,
                                  layout::CounterFontSize, layout::TitleColor);
    count.SetAlignment(platform::TextAlignment::Left);
    counter->_countText = &count;
    for (int i = 0; i < layout::CoinImagesCount; ++i) {
        auto& coin =
            SceneKit::Picture(root, "FlyingCoin", Emoji("🪙"), layout::CounterIconOffset, layout::FlyingImageSize);
        // Scale 0 keeps the coin invisible while it waits on top of the counter's icon. The
        // counter gets the node rather than the picture, since the scale belongs to the node.
        coin.GetNode().SetLocalScale(0);
        counter->_coinsImages.emplace_back(&coin.GetNode());
    }
}

}  // namespace content
