/*
 * Builds the splash screen from the back to the front: backdrop, fanned cards, titles with the
 * loading bar, and last the node that runs the loading. BuildBar returns the bar's fill image, and
 * BuildSplashScene hands it to the splash behaviour, which is why the bar is built first. Nothing
 * here moves the bar; it is only set up empty.
 */
#include "scenes/splash/SplashSceneBuilder.h"

#include <array>
#include <string>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "scenes/SceneContent.h"
#include "scenes/SceneKit.h"
#include "scenes/battle/BattleLayout.h"
#include "scenes/splash/SplashLayout.h"
#include "shell/ConsentPopup.h"
#include "shell/SplashScene.h"

namespace scenes {
namespace {

namespace layout = splash_layout;
namespace look = battle_layout;
using platform::Node;

std::string Emoji(std::string_view emoji) { return std::string(platform::Image::EmojiPrefix) + std::string(emoji); }

void BuildBackground(platform::Scene& scene) {
    Node& root = *scene.CreateRoot("Background");
    root.SetSize(layout::ScreenSize);
    root.AddBehaviour<platform::Image>("", layout::BackgroundColor);
    // A radius of 450 on a 900 x 900 panel makes the glow a circle, centred on the cards.
    SceneKit::Panel(root, "Glow", layout::ArtPosition, {900, 900}, layout::GlowColor, 450);
}

void BuildArt(platform::Scene& scene) {
    Node& art = *scene.CreateRoot("Art");
    art.SetLocalPosition(layout::ArtPosition);
    static constexpr std::array<const char*, 3> Faces{"🗡️", "🐉", "🔮"};
    for (int i = 0; i < 3; ++i) {
        // Runs -1, 0, 1, which places the cards at x = -190, 0 and 190; the middle one is raised
        // by 40. Cards are 250 wide, so neighbours overlap.
        const float side = static_cast<float>(i - 1);
        Node& card = SceneKit::Panel(art, "Card", {side * layout::ArtCardSpread, i == 1 ? 40.0f : 0.0f, 0},
                                     layout::ArtCardSize, look::PanelEdgeColor, 30)
                         .GetNode();
        // Gives turns of 13, 0 and -13 degrees, so the outer cards lean opposite ways and form the
        // fan.
        card.SetLocalRotation({0, 0, -side * layout::ArtCardTurn});
        // Being 20 smaller each way, 230 x 320, it leaves a 10 unit border of the card's edge
        // colour.
        SceneKit::Panel(card, "Face", {}, {layout::ArtCardSize.x - 20, layout::ArtCardSize.y - 20}, look::PanelColor,
                        24);
        SceneKit::Picture(card, "Portrait", Emoji(Faces[static_cast<std::size_t>(i)]), {},
                          {layout::ArtCardSize.x * 0.62f, layout::ArtCardSize.x * 0.62f});
    }
}

platform::Image& BuildBar(platform::Scene& scene) {
    Node& titles = *scene.CreateRoot("Titles");
    titles.SetSize(layout::ScreenSize);
    SceneKit::Label(titles, "TitleText", "Deck Heroes", layout::TitlePosition, layout::TitleSize, layout::TitleFontSize,
                    look::TitleColor);
    SceneKit::Label(titles, "Tagline", "Build your deck. Clear the map.", layout::TaglinePosition,
                    layout::TaglineSize, layout::TaglineFontSize, look::TextColor);
    SceneKit::Label(titles, "Loading", "Loading…", layout::LoadingPosition, layout::LoadingSize,
                    layout::LoadingFontSize, look::TextColor);

    // The frame adds BarEdge on every side: 760 x 44 becomes 772 x 56, with a corner radius of 28.
    const platform::Vec2 outer{layout::BarSize.x + 2 * layout::BarEdge, layout::BarSize.y + 2 * layout::BarEdge};
    Node& bar = SceneKit::Panel(titles, "Bar", layout::BarPosition, outer, look::PanelEdgeColor, outer.y / 2).GetNode();
    SceneKit::Panel(bar, "Back", {}, layout::BarSize, layout::BarBackColor, layout::BarSize.y / 2);
    platform::Image& fill = SceneKit::Panel(bar, "Fill", {}, layout::BarSize, layout::BarFillColor, layout::BarSize.y / 2);
    // The fill has the full size of the bar from the start. Progress shows through the fill amount
    // alone, so 0 leaves the bar empty without resizing anything.
    fill.SetFillMethod(platform::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    return fill;
}

}  // namespace

// The consent popup shares the splash's node and is added disabled, so that its request does not
// start together with the scene.
void BuildSplashScene(platform::Scene& scene, const SceneContent& content) {
    BuildBackground(scene);
    BuildArt(scene);
    platform::Image& fill = BuildBar(scene);
    Node& splash = *scene.CreateRoot("Splash");
    auto* loader = splash.AddBehaviour<shell::SplashScene>();
    loader->progressBar = &fill;
    // Enabled by the splash 1.5 s in.
    splash.AddBehaviour<shell::ConsentPopup>(content.privacy.testDeviceHashedId)->SetEnabled(false);
}

}  // namespace scenes
