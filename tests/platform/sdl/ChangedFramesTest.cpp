// Frames that look like the last one draw nothing, and any change draws the next frame; where the
// picture keeps its pixels only the changed parts are drawn again, and the picture is then the one
// a whole frame draws, pixel for pixel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/Window.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/OffscreenVideo.h"
#include "support/TestEngine.h"

using namespace platform;
using namespace platform::sdl;
using testing_support::TestEngine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// A small board: a card with a rounded corner, a caption, a bar, a turned badge and a particle
// effect that waits to be played.
struct Board {
    Node* card = nullptr;
    Node* badge = nullptr;
    Text* caption = nullptr;
    Slider* bar = nullptr;
    ParticleEffect* sparks = nullptr;

    void Build(Scene& s) {
        card = s.CreateRoot("Card");
        card->SetLocalPosition({-200, 300, 0});
        card->SetSize({240, 320});
        card->AddBehaviour<Image>("card:knight", Color{1, 1, 1, 1});
        Node* label = s.CreateRoot("Caption");
        label->SetLocalPosition({0, -300, 0});
        label->SetSize({600, 100});
        caption = label->AddBehaviour<Text>("Level 3", 60.0f);
        Node* progress = s.CreateRoot("Bar");
        progress->SetLocalPosition({0, -600, 0});
        progress->SetSize({800, 40});
        bar = progress->AddBehaviour<Slider>(0.0f, 10.0f, 4.0f);
        badge = s.CreateRoot("Badge");
        badge->SetLocalPosition({250, 250, 0});
        badge->SetSize({160, 160});
        badge->SetLocalRotation({0, 0, 20});
        badge->AddBehaviour<Image>("", Color{0.9f, 0.3f, 0.2f, 0.8f})->SetCornerRadius(30);
        Node* fx = s.CreateRoot("Sparks");
        fx->SetLocalPosition({200, -100, 0});
        ParticleBurst burst;
        burst.count = 12;
        burst.size = 30;
        burst.speed = 300;
        sparks = fx->AddBehaviour<ParticleEffect>(burst);
    }
};

int DifferingPixels(const SoftwareCanvas& a, const SoftwareCanvas& b) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            SDL_Color p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return differing;
}

// A scene at rest for `frames` frames draws nothing more, and the picture drawn by parts is the one
// a fresh whole frame draws, pixel for pixel.
void ExpectAtRestAsAWholeFrame(TestEngine& game, SoftwareCanvas& kept, int frames) {
    for (int i = 0; i < frames; ++i) {
        game.Frames(1);
        EXPECT_FALSE(kept.DrawChanges(game.engine()));
    }
    SoftwareCanvas whole(kWidth, kHeight);
    whole.Draw(game.engine());
    EXPECT_EQ(DifferingPixels(kept, whole), 0);
}

long long DrawnArea(const Renderer& renderer) {
    long long area = 0;
    for (const SDL_Rect& r : renderer.DrawnRegions()) area += static_cast<long long>(r.w) * r.h;
    return area;
}

struct ChangeCase {
    const char* title;
    std::function<void(Board&)> change;
    bool small;  // drawn again in a part of the picture only
};

class ChangedFrames : public ::testing::TestWithParam<ChangeCase> {
protected:
    TestEngine game;
    Board board;
    SoftwareCanvas kept{kWidth, kHeight};  // draws only what changed, as the window does

    void SetUp() override {
        ASSERT_TRUE(kept.Valid());
        game.StartScene("Board", [this](Scene& s) { board.Build(s); });
        game.Frames(1);
    }
};

TEST_P(ChangedFrames, AtRestNothingIsDrawnAndAChangeDrawsTheNextFrameAsAWholeFrameWould) {
    ASSERT_TRUE(kept.DrawChanges(game.engine()));  // the first frame, whole
    EXPECT_EQ(DrawnArea(*kept.GetRenderer()), kWidth * kHeight);
    game.Frames(3);
    EXPECT_FALSE(kept.DrawChanges(game.engine()));
    EXPECT_TRUE(kept.GetRenderer()->DrawnRegions().empty());

    GetParam().change(board);
    game.Frames(1);
    ASSERT_TRUE(kept.DrawChanges(game.engine()));
    long long area = DrawnArea(*kept.GetRenderer());
    if (GetParam().small) {
        EXPECT_LT(area, kWidth * kHeight / 4);
    }
    SoftwareCanvas whole(kWidth, kHeight);
    whole.Draw(game.engine());
    EXPECT_EQ(DifferingPixels(kept, whole), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedFrames,
    ::testing::Values(
        ChangeCase{"Moved", [](Board& b) { b.card->SetLocalPosition({-180, 280, 0}); }, true},
        ChangeCase{"Recoloured", [](Board& b) { b.card->GetBehaviour<Image>()->SetColor({1, 0.5f, 0.5f, 1}); }, true},
        ChangeCase{"NewText", [](Board& b) { b.caption->SetText("Level 4"); }, true},
        ChangeCase{"BarFilled", [](Board& b) { b.bar->SetValue(7); }, true},
        ChangeCase{"Turned", [](Board& b) { b.badge->SetLocalRotation({0, 0, 35}); }, true},
        ChangeCase{"Hidden", [](Board& b) { b.card->SetActive(false); }, true},
        ChangeCase{"SparksFly", [](Board& b) { b.sparks->Play(); }, false},
        ChangeCase{"Scaled", [](Board& b) { b.badge->SetLocalScale({1.4f, 1.4f, 1}); }, true},
        // The card moves under the badge: only their order on the output changes.
        ChangeCase{"Overlapping", [](Board& b) { b.card->SetLocalPosition({200, 250, 0}); }, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& shown) { return std::string(shown.param.title); });

// Every frame of a tween draws; the frame after its end draws nothing; each picture on the way is
// the whole frame's.
TEST(ChangedFramesTween, EachFrameOfATweenDrawsAndTheRestAfterItDrawsNothing) {
    TestEngine game;
    Board board;
    game.StartScene("Board", [&board](Scene& s) { board.Build(s); });
    SoftwareCanvas kept(kWidth, kHeight);
    ASSERT_TRUE(kept.Valid());
    game.Frames(1);
    kept.DrawChanges(game.engine());
    game->Tweens().MoveY(*board.card, 100, 0.25);
    int drawn = 0, frames = 0;
    for (; frames < 30; ++frames) {
        game.Frames(1);
        if (!kept.DrawChanges(game.engine())) break;
        ++drawn;
    }
    EXPECT_GE(drawn, 14);  // 0.25 s at 60 frames a second
    EXPECT_LE(drawn, 16);
    EXPECT_LT(frames, 30);
    ExpectAtRestAsAWholeFrame(game, kept, 5);
}

// A label that grows draws every frame of its tween, may show in-between pictures on the way, and
// the frame after its size stops changing it is rendered sharp: then the picture is the one a
// fresh whole frame draws, pixel for pixel, and nothing more is drawn.
TEST(ChangedFramesTween, AGrowingLabelIsRenderedSharpOnceItsSizeSettles) {
    TestEngine game;
    Board board;
    game.StartScene("Board", [&board](Scene& s) { board.Build(s); });
    SoftwareCanvas kept(kWidth, kHeight);
    ASSERT_TRUE(kept.Valid());
    game.Frames(1);
    kept.DrawChanges(game.engine());
    Node& caption = board.caption->GetNode();
    game->Tweens().Scale(caption, 1.3f, 0.25);
    int drawn = 0;
    for (int frame = 0; frame < 15; ++frame) {  // 0.25 s at 60 frames a second
        game.Frames(1);
        drawn += kept.DrawChanges(game.engine());
    }
    EXPECT_GE(drawn, 8);  // its size changes by a pixel in most of them
    EXPECT_NEAR(caption.LocalScale().x, 1.3f, 1e-4);
    // The tween is over: at most its size's last change and the sharp picture are drawn.
    int settling = 0;
    for (; settling < 10; ++settling) {
        game.Frames(1);
        if (!kept.DrawChanges(game.engine())) break;
    }
    EXPECT_LE(settling, 2);
    ExpectAtRestAsAWholeFrame(game, kept, 3);
}

// An emoji that first shows squeezed to less than a pixel wide (a pop that starts from nothing),
// then grows, draws at each new size (its pictures in between come only from ones with a size).
TEST(ChangedFramesTween, AnEmojiThatStartsSqueezedToNothingIsDrawnAsItGrows) {
    TestEngine game;
    Node* coin = nullptr;
    game.StartScene("Coin", [&coin](Scene& s) {
        coin = s.CreateRoot("Coin");
        coin->SetSize({0.5f, 300});
        coin->AddBehaviour<Image>("emoji:🪙", Color{1, 1, 1, 1});
    });
    SoftwareCanvas kept(kWidth, kHeight);
    ASSERT_TRUE(kept.Valid());
    game.Frames(1);
    kept.DrawChanges(game.engine());
    const SDL_Color ground = kept.PixelAt(5, 5);
    auto shown = [&] {
        SDL_Color middle = kept.PixelAt(kWidth / 2, kHeight / 2);
        return middle.r != ground.r || middle.g != ground.g || middle.b != ground.b;
    };
    EXPECT_FALSE(shown());
    for (float width : {150.0f, 300.0f, 0.5f, 280.0f}) {
        coin->SetSize({width, 300});
        game.Frames(1);
        kept.DrawChanges(game.engine());
        EXPECT_EQ(shown(), width > 100) << width;
    }
}

// The window at rest presents nothing; a change presents the next frame.
TEST(ChangedFramesWindow, AWindowAtRestPresentsNothingUntilSomethingChanges) {
    testing_support::OffscreenVideo video;
    std::string why;
    std::unique_ptr<Window> window = Window::Open({}, &why);
    if (!window) GTEST_SKIP() << "no offscreen video driver: " << why;
    TestEngine game;
    Board board;
    game.StartScene("Board", [&board](Scene& s) { board.Build(s); });
    game.Frames(1);
    window->PollEvents(game.engine());
    EXPECT_TRUE(window->Present(game.engine()));
    for (int i = 0; i < 3; ++i) {
        game.Frames(1);
        window->PollEvents(game.engine());
        EXPECT_FALSE(window->Present(game.engine()));
    }
    board.caption->SetText("Level 9");
    game.Frames(1);
    EXPECT_TRUE(window->Present(game.engine()));
    WindowGeometry g = window->Geometry(game.engine());
    SoftwareCanvas whole(g.outputWidth, g.outputHeight);
    whole.Draw(game.engine());
    int differing = 0;
    for (int y = 0; y < g.outputHeight; y += 5)
        for (int x = 0; x < g.outputWidth; x += 5) {
            SDL_Color shown = window->PixelAt(x, y), shot = whole.PixelAt(x, y);
            differing += shown.r != shot.r || shown.g != shot.g || shown.b != shot.b;
        }
    EXPECT_EQ(differing, 0);
}

// The game draws the whole picture itself, so the byte no channel uses stays 0xFF everywhere: the
// page hands such a picture to its canvas as it is, as opaque pixels.
TEST(ChangedFramesPicture, EveryPixelIsDrawnByTheGameAndStaysOpaque) {
    TestEngine game;
    Board board;
    game.StartScene("Board", [&board](Scene& s) { board.Build(s); });
    SoftwareCanvas kept(kWidth, kHeight);
    ASSERT_TRUE(kept.Valid());
    board.sparks->Play();
    ParticleBurst squares;
    squares.shape = ParticleShape::Square;
    squares.count = 8;
    squares.size = 24;
    squares.speed = 200;
    Node* confetti = game->ActiveScene()->CreateRoot("Confetti");
    auto* effect = confetti->AddBehaviour<ParticleEffect>(squares);
    effect->Play();
    for (int frame = 0; frame < 6; ++frame) {
        game.Frames(1);
        kept.DrawChanges(game.engine());
        ASSERT_TRUE(kept.GetRenderer()->PictureIsOpaque()) << frame;
    }
    const SDL_Surface* picture = kept.Surface();
    const Uint32 unused = ~(picture->format->Rmask | picture->format->Gmask | picture->format->Bmask);
    int clear = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Uint32 pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch)[x];
            clear += (pixel & unused) != unused;
        }
    EXPECT_EQ(clear, 0);
}

// What the list reports as changed, on plain fills.
TEST(DrawList, ChangedPartsAreTheBoundsOfWhatOnlyOneFrameDraws) {
    const SDL_Rect output{0, 0, 1000, 1000};
    auto fill = [](SDL_Rect area, Uint8 red) {
        DrawOp op;
        op.kind = DrawOp::Kind::Fill;
        op.area = area;
        op.color = {red, 0, 0, 255};
        return op;
    };
    DrawList before, after;
    for (DrawList* list : {&before, &after}) {
        list->Add(fill(output, 10), output);
        list->Add(fill({100, 100, 50, 50}, 200), output);
    }
    before.Add(fill({500, 500, 20, 20}, 90), output);
    after.Add(fill({520, 500, 20, 20}, 90), output);  // moved 20 pixels right
    EXPECT_TRUE(before.ChangedSince(before, output).empty());
    // Where it was and where it is now; nothing else.
    std::vector<SDL_Rect> changed = after.ChangedSince(before, output);
    ASSERT_FALSE(changed.empty());
    SDL_Rect all = changed[0];
    long long area = 0;
    for (const SDL_Rect& part : changed) {
        SDL_UnionRect(&all, &part, &all);
        area += static_cast<long long>(part.w) * part.h;
    }
    EXPECT_EQ(all.x, 500);
    EXPECT_EQ(all.y, 500);
    EXPECT_EQ(all.w, 40);
    EXPECT_EQ(all.h, 20);
    EXPECT_EQ(area, 800);

    // The same fills in another order: the whole output.
    DrawList swapped;
    swapped.Add(fill({100, 100, 50, 50}, 200), output);
    swapped.Add(fill(output, 10), output);
    swapped.Add(fill({500, 500, 20, 20}, 90), output);
    changed = swapped.ChangedSince(before, output);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].w, 1000);

    // Many scattered changes are joined into a few parts that still cover every one.
    DrawList scattered;
    scattered.Add(fill(output, 10), output);
    for (int i = 0; i < 30; ++i) scattered.Add(fill({i * 31, (i * 97) % 900, 10, 10}, 50), output);
    DrawList bare;
    bare.Add(fill(output, 10), output);
    changed = scattered.ChangedSince(bare, output);
    EXPECT_LE(changed.size(), 8u);
    for (int i = 0; i < 30; ++i) {
        SDL_Rect piece{i * 31, (i * 97) % 900, 10, 10};
        bool covered = false;
        for (const SDL_Rect& part : changed) {
            SDL_Rect common;
            covered |= SDL_IntersectRect(&piece, &part, &common) && common.w == 10 && common.h == 10;
        }
        EXPECT_TRUE(covered) << i;
    }
}

// What a later opaque fill covers whole is not drawn; anything that shows, even in part or through
// a translucent fill, is.
TEST(DrawList, AnOperationUnderALaterOpaqueFillIsHidden) {
    const SDL_Rect output{0, 0, 1000, 1000};
    auto fill = [](SDL_Rect area, Uint8 alpha) {
        DrawOp op;
        op.kind = DrawOp::Kind::Fill;
        op.area = area;
        op.color = {200, 0, 0, alpha};
        return op;
    };
    const struct {
        const char* title;
        SDL_Rect under;
        SDL_Rect over;
        Uint8 overAlpha;
        SDL_Rect region;
        bool hidden;
    } cases[] = {
        {"wholly under an opaque fill", {100, 100, 50, 50}, {80, 80, 200, 200}, 255, output, true},
        {"edge to edge", {100, 100, 50, 50}, {100, 100, 50, 50}, 255, output, true},
        {"one pixel out", {100, 100, 50, 50}, {101, 100, 50, 50}, 255, output, false},
        {"under a translucent fill", {100, 100, 50, 50}, {80, 80, 200, 200}, 254, output, false},
        {"out where the region is covered", {100, 100, 50, 50}, {80, 80, 60, 200}, 255, {0, 0, 130, 1000}, true},
        {"out where the region shows it", {100, 100, 50, 50}, {80, 80, 60, 200}, 255, {0, 0, 150, 1000}, false},
    };
    for (const auto& c : cases) {
        DrawList list;
        list.Add(fill(c.under, 255), output);
        list.Add(fill(c.over, c.overAlpha), output);
        EXPECT_EQ(list.Hidden(0, c.region), c.hidden) << c.title;
        EXPECT_FALSE(list.Hidden(1, c.region)) << c.title << ": nothing lies over the last one";
    }
    // An earlier fill hides nothing drawn after it.
    DrawList order;
    order.Add(fill({0, 0, 500, 500}, 255), output);
    order.Add(fill({100, 100, 50, 50}, 255), output);
    EXPECT_FALSE(order.Hidden(1, output));
}

}  // namespace
