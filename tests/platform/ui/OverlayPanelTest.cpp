// Full-screen panels on screens of every shape: the consent form and a full-screen ad cover the
// whole screen (no strip of the game shows above or below them), their close buttons keep to the
// top edge and the ad's footer to the bottom, every tap anywhere on the screen lands on them, and
// they follow the screen when it changes, also while the ad holds the game. A banner at the top
// sits at the top edge of a tall screen.
#include "platform/ui/OverlayPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/ConsentFormLayout.h"
#include "platform/ConsentFormPanel.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ads/LocalAdsLayout.h"
#include "platform/ads/LocalAdsService.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

const int LoadFrames = static_cast<int>(LocalAdsService::LoadLatency * 60) + 1;

struct Rect {
    float left, bottom, right, top;
};

// A node's rectangle on the screen, in overlay pixels (origin bottom-left).
Rect ScreenRect(const Node& node) {
    const Affine2D m = node.WorldMatrix();
    const Vec3 low = m.Apply({-node.Size().x / 2, -node.Size().y / 2, 0});
    const Vec3 high = m.Apply({node.Size().x / 2, node.Size().y / 2, 0});
    return {low.x, low.y, high.x, high.y};
}

Node& Find(Engine& engine, const std::string& path) {
    Node* found = nullptr;
    engine.ForEachNode(
        [&](Node& node) {
            if (!found && node.Path() == path) found = &node;
        },
        false);
    if (!found) throw std::runtime_error("no node " + path);
    return *found;
}

void ExpectCovers(const Node& panel, Vec2 screen) {
    const Rect rect = ScreenRect(panel);
    EXPECT_FLOAT_EQ(rect.left, 0) << panel.Name();
    EXPECT_FLOAT_EQ(rect.bottom, 0) << panel.Name();
    EXPECT_FLOAT_EQ(rect.right, screen.x) << panel.Name();
    EXPECT_FLOAT_EQ(rect.top, screen.y) << panel.Name();
}

void ExpectInside(const Node& node, Vec2 screen) {
    const Rect rect = ScreenRect(node);
    EXPECT_GE(rect.left, 0) << node.Path();
    EXPECT_GE(rect.bottom, 0) << node.Path();
    EXPECT_LE(rect.right, screen.x) << node.Path();
    EXPECT_LE(rect.top, screen.y) << node.Path();
}

// A tap at each corner and in the middle of each edge of the screen hits `panel` or a node of it.
void ExpectEveryTapLandsOn(Engine& engine, const Node& panel, Vec2 screen) {
    const float in = 1;  // a pixel inside the edge
    const float right = screen.x - in, top = screen.y - in;
    for (Vec2 point : {Vec2{in, in}, Vec2{right, in}, Vec2{in, top}, Vec2{right, top}, Vec2{screen.x / 2, top},
                       Vec2{screen.x / 2, in}}) {
        Node* hit = engine.HitTest(point);
        ASSERT_NE(hit, nullptr) << point.x << ", " << point.y;
        EXPECT_TRUE(hit == &panel || hit->IsDescendantOf(&panel))
            << "a tap at " << point.x << ", " << point.y << " hits " << hit->Path();
    }
}

class OverlayPanelTest : public ::testing::Test {
protected:
    OverlayPanelTest() {
        _engine.StartScene("Game", [](Scene& scene) {
            // The game's own screen-wide layer: a tap that misses the panels lands here.
            Node& field = *scene.CreateRoot("Field");
            field.SetLayer(DrawLayer::Overlay);
            field.SetCatchesTaps(true);
            field.SetLocalPosition({540, 1200, 0});
            field.SetSize({4000, 4000});
        });
        _engine.Frames(1);
    }

    Vec2 SetDisplay(Vec2 display) {
        _engine->MainCamera().SetDisplaySize(display);
        _engine.Frames(1);
        return _engine->MainCamera().ScreenSize();
    }

    Node& ShowInterstitial() {
        auto& ads = dynamic_cast<LocalAdsService&>(_engine->Ads());
        ads.LoadInterstitialAd("unit", AdRequest{}, [this](std::unique_ptr<InterstitialAd> ad, std::optional<AdError>) {
            _ad = std::move(ad);
        });
        _engine.Frames(LoadFrames);
        if (!_ad) throw std::runtime_error("no interstitial loaded");
        _ad->Show();
        _engine.Frames(1);
        return Find(_engine.engine(), "Persistent/FullScreenAd");
    }

    // The distance of a node's centre from the screen's top edge, and from its bottom edge.
    float FromTop(const Node& node, Vec2 screen) { return screen.y - node.WorldPosition().y; }
    float FromBottom(const Node& node) { return node.WorldPosition().y; }

    testing_support::TestEngine _engine;
    std::unique_ptr<InterstitialAd> _ad;
};

struct Display {
    const char* name;
    Vec2 size;
    float screenHeight;  // the screen's height the display makes (always 1080 wide)
};

class OverlayOnEveryScreen : public OverlayPanelTest, public ::testing::WithParamInterface<Display> {};

TEST_P(OverlayOnEveryScreen, TheConsentFormCoversTheScreenWithItsCardInTheMiddle) {
    const Vec2 screen = SetDisplay(GetParam().size);
    ASSERT_FLOAT_EQ(screen.y, GetParam().screenHeight);
    ConsentFormPanel::Open(_engine.engine(), 1000, [](ConsentFormPanel::Choice) {});
    Node& form = Find(_engine.engine(), "Persistent/ConsentForm");
    ExpectCovers(form, screen);
    ExpectEveryTapLandsOn(_engine.engine(), form, screen);
    Node& card = Find(_engine.engine(), "Persistent/ConsentForm/Card");
    ExpectInside(card, screen);
    EXPECT_FLOAT_EQ(card.WorldPosition().y, screen.y / 2 + consent_layout::CardPosition.y);
    ExpectInside(Find(_engine.engine(), "Persistent/ConsentForm/Card/CloseButton"), screen);
}

TEST_P(OverlayOnEveryScreen, AFullScreenAdCoversTheScreenItsBarsAtTheEdges) {
    const Vec2 screen = SetDisplay(GetParam().size);
    Node& ad = ShowInterstitial();
    ExpectCovers(ad, screen);
    ExpectEveryTapLandsOn(_engine.engine(), ad, screen);
    const float reference = Camera::ReferenceScreen.y;
    Node& close = Find(_engine.engine(), "Persistent/FullScreenAd/Close");
    Node& footer = Find(_engine.engine(), "Persistent/FullScreenAd/Footer");
    Node& body = Find(_engine.engine(), "Persistent/FullScreenAd/Body");
    EXPECT_FLOAT_EQ(FromTop(close, screen), reference / 2 - ads_layout::ClosePosition.y);
    EXPECT_FLOAT_EQ(FromBottom(footer), reference / 2 + ads_layout::FooterPosition.y);
    // The body keeps its margins to both edges: it grows with the screen.
    const Rect rect = ScreenRect(body);
    const float margin = (reference - ads_layout::BodySize.y) / 2;
    EXPECT_FLOAT_EQ(screen.y - rect.top, margin);
    EXPECT_FLOAT_EQ(rect.bottom, margin);
    for (const char* piece : {"Close", "Badge", "Countdown", "Footer", "Body/Play", "Body/Title"})
        ExpectInside(Find(_engine.engine(), std::string("Persistent/FullScreenAd/") + piece), screen);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverlayOnEveryScreen,
                         ::testing::Values(Display{"Phone9x16", {1080, 1920}, 1920},
                                           Display{"Phone9x19_5", {1170, 2535}, 2340},
                                           Display{"Phone9x21", {1080, 2520}, 2520},
                                           Display{"Tablet3x4", {1536, 2048}, 1920}),
                         [](const ::testing::TestParamInfo<Display>& shape) { return std::string(shape.param.name); });

TEST_F(OverlayPanelTest, AShownAdFollowsTheScreenWhileItHoldsTheGame) {
    Node& ad = ShowInterstitial();
    ASSERT_TRUE(_engine->GameHeld());
    const Vec2 tall = SetDisplay({1080, 2520});
    EXPECT_TRUE(_engine->GameHeld());
    ExpectCovers(ad, tall);
    Node& close = Find(_engine.engine(), "Persistent/FullScreenAd/Close");
    EXPECT_FLOAT_EQ(FromTop(close, tall), Camera::ReferenceScreen.y / 2 - ads_layout::ClosePosition.y);

    // Turned back: the panel shrinks with the screen; a real tap on the close button closes it.
    const Vec2 back = SetDisplay({1080, 1920});
    ExpectCovers(ad, back);
    const Vec3 at = close.WorldPosition();
    _engine->GetInput().QueueTapAt({at.x, at.y});
    _engine.Frames(2);
    EXPECT_FALSE(_engine->GameHeld()) << "the close button is where it is drawn";
}

TEST_F(OverlayPanelTest, AnOpenConsentFormFollowsTheScreen) {
    ConsentFormPanel::Open(_engine.engine(), 1000, [](ConsentFormPanel::Choice) {});
    Node& form = Find(_engine.engine(), "Persistent/ConsentForm");
    ExpectCovers(form, {1080, 1920});
    const Vec2 tall = SetDisplay({1080, 2400});
    ExpectCovers(form, tall);
    ExpectEveryTapLandsOn(_engine.engine(), form, tall);
}

TEST_F(OverlayPanelTest, ATopBannerSitsAtTheTopEdgeOfATallScreen) {
    const Vec2 tall = SetDisplay({1080, 2400});
    auto& ads = dynamic_cast<LocalAdsService&>(_engine->Ads());
    std::unique_ptr<BannerView> banner = ads.CreateBannerView("unit", AdSize::Banner, AdPosition::Top);
    banner->LoadAd(AdRequest{});
    _engine.Frames(LoadFrames);
    Node& strip = Find(_engine.engine(), "Persistent/BannerAd");
    EXPECT_FLOAT_EQ(ScreenRect(strip).top, tall.y);
    const Vec2 taller = SetDisplay({1080, 2520});
    EXPECT_FLOAT_EQ(ScreenRect(strip).top, taller.y) << "the strip follows the screen";
}

}  // namespace
}  // namespace platform
