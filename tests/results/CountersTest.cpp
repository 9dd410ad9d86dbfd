// Coin and experience counters and the lose window, in virtual time (60 frames a second).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "feedback/CoinsCounter.h"
#include "feedback/FlyingImages.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/SaveStore.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "results/ExpCounter.h"
#include "results/LoseWindow.h"
#include "support/TestEngine.h"

namespace results {

using feedback::CoinsCounter;
namespace flying_images = feedback::flying_images;

using namespace platform;
using testing_support::TestEngine;

namespace {

// Size of the image pool under the icon. Each image is flown by a gain whatever its number of
// coins.
constexpr int ImagesCount = 4;

// A battle scene with a coin counter on an overlay panel (icon at (900, 1800) with four hidden
// coin images under it), an experience counter and a hidden lose window. A stored total is
// written before the scene starts when given.
struct CountersScene {
    TestEngine game;
    CoinsCounter* coins = nullptr;
    Text* coinsLabel = nullptr;
    std::vector<Node*> images;
    ExpCounter* exp = nullptr;
    Text* expLabel = nullptr;
    Text* expWinLabel = nullptr;
    LoseWindow* lose = nullptr;
    Text* loseCoins = nullptr;

    explicit CountersScene(std::optional<int> storedTotal = std::nullopt) {
        // Has to come before the scene starts, since the counter reads its total only then.
        // Without a value the key stays absent, which is not the same as a stored 0.
        if (storedTotal) game->Store().SaveInt(progress::Keys::TotalCoins, *storedTotal);
        game.StartScene("GameScene", [&](Scene& s) {
            Node* panel = s.CreateRoot("CoinsPanel");
            panel->SetLayer(DrawLayer::Overlay);
            coins = panel->AddBehaviour<CoinsCounter>();
            // The question mark is a placeholder: a test that reads a number here knows the
            // counter wrote it.
            coinsLabel = panel->CreateChild("CountText")->AddBehaviour<Text>("?");
            Node* icon = panel->CreateChild("CoinIcon");
            // Far from the burst point used in the flight test, so images that start at their icon
            // instead of at the gain would be noticed.
            icon->SetLocalPosition({900, 1800, 0});
            for (int i = 0; i < ImagesCount; ++i) {
                Node* image = icon->CreateChild("Coin");
                image->SetLocalScale(0);
                images.push_back(image);
                coins->_coinsImages.emplace_back(image);
            }
            coins->_countText = coinsLabel;

            Node* expRoot = s.CreateRoot("ExpPanel");
            exp = expRoot->AddBehaviour<ExpCounter>();
            expLabel = expRoot->CreateChild("CountText")->AddBehaviour<Text>("?");
            expWinLabel = expRoot->CreateChild("WinText")->AddBehaviour<Text>("?");
            exp->_countText = expLabel;
            exp->_winText = expWinLabel;

            Node* window = s.CreateRoot("LoseWindow");
            window->SetLocalScale(0);
            lose = window->AddBehaviour<LoseWindow>();
            loseCoins = window->CreateChild("CoinsText")->AddBehaviour<Text>();
            lose->_coinsText = loseCoins;
        });
    }

    // Gives -1 as long as no total was ever saved, which lets a test see the moment of the first
    // save.
    int Stored() { return game->Store().LoadInt(progress::Keys::TotalCoins, -1); }
};

TEST(CoinsCounter, FirstStartShowsTenAndAStoredTotalOtherwise) {
    struct Case {
        std::optional<int> stored;
        int shown;
    };
    // The stored 0 matters: a player who has spent everything must see 0, and not the 10 of a
    // first start.
    for (Case c : std::vector<Case>{{std::nullopt, 10}, {0, 0}, {250, 250}}) {
        CountersScene scene(c.stored);
        // Each pass builds a new scene, so the instance must be this pass's counter and not one
        // left from the pass before.
        EXPECT_EQ(CoinsCounter::Instance(), scene.coins);
        EXPECT_EQ(scene.coins->CurrentCount(), c.shown);
        EXPECT_EQ(scene.coinsLabel->GetText(), std::to_string(c.shown));
        EXPECT_EQ(scene.coins->CurrentLevelCount(), 0);
    }
}

TEST(CoinsCounter, SurvivesSceneChangesAndACopyLoadsNothing) {
    CountersScene scene;
    EXPECT_EQ(scene.coins->GetNode().GetScene(), &scene.game->PersistentScene());

    // Differs from the 10 in memory, so a reload by either counter would show up as 99.
    scene.game->Store().SaveInt(progress::Keys::TotalCoins, 99);
    Node* copyRoot = scene.game->ActiveScene()->CreateRoot("CopyPanel");
    auto* copyLabel = copyRoot->CreateChild("CountText")->AddBehaviour<Text>("untouched");
    auto* copy = copyRoot->AddBehaviour<CoinsCounter>();
    copy->_countText = copyLabel;
    EXPECT_EQ(CoinsCounter::Instance(), scene.coins);
    EXPECT_EQ(copy->CurrentCount(), 0);
    EXPECT_EQ(copyLabel->GetText(), "untouched");
    // The copy is moved to the persistent scene as well, although it neither registers nor loads.
    EXPECT_EQ(copyRoot->GetScene(), &scene.game->PersistentScene());
    EXPECT_EQ(scene.coins->CurrentCount(), 10) << "the registered counter does not reload";
}

TEST(CoinsCounter, GainOfThreeCountsOneCoinATenthApartAndSavesAfterTheLast) {
    CountersScene scene;
    scene.game.Frames(1);
    scene.coins->AddCoins(3, {0, 0, 0});
    // Frames are counted from the AddCoins call. The first coin comes after 1 s at frame 60, the
    // next ones every 6 frames, and the save one further tenth after the last coin. For n coins
    // that is frame 60 + 6 * n, so 78 for three.
    struct Step {
        int frame;  // frames after the call
        int shown;
        int stored;
    };
    std::vector<Step> steps{{59, 10, -1}, {60, 11, -1}, {65, 11, -1}, {66, 12, -1},
                            {71, 12, -1}, {72, 13, -1}, {77, 13, -1}, {78, 13, 13}};
    int at = 0;
    for (Step s : steps) {
        // The steps hold absolute frames, so only the difference is run. They must stay in
        // ascending order.
        scene.game.Frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(scene.coinsLabel->GetText(), std::to_string(s.shown)) << "frame " << s.frame;
        EXPECT_EQ(scene.Stored(), s.stored) << "frame " << s.frame;
    }
    // The save reaches the disk, as a file named after the key.
    EXPECT_TRUE(std::filesystem::exists(scene.game->Store().Folder() / progress::Keys::TotalCoins));
    EXPECT_EQ(scene.coins->CurrentLevelCount(), 3);
}

// The level's gain taken while coins are still being counted includes them; once taken they go
// to the total only, so the next reward (or the next level) does not show them again.
TEST(CoinsCounter, ARewardTakenDuringTheCountIncludesTheCoinsStillToCome) {
    CountersScene scene;
    scene.game.Frames(1);
    scene.coins->AddCoins(3, {0, 0, 0});
    scene.game.Frames(30);
    scene.coins->AddCoins(12, {0, 0, 0});
    // Frame 63 of the first gain, whose coins fall on 60, 66 and 72. The second gain began at
    // frame 30 and counts its first coin at frame 90.
    scene.game.Frames(33);  // the first gain has counted one coin, the second none
    ASSERT_EQ(scene.coins->CurrentLevelCount(), 1);
    // One counted, two still to come and twelve not begun: 1 + 2 + 12 = 15.
    EXPECT_EQ(scene.coins->GetCurrentLevelReward(), 15);
    scene.game.Frames(180);
    EXPECT_EQ(scene.coins->CurrentCount(), 25);
    EXPECT_EQ(scene.Stored(), 25);
    // The coins that arrived after the reward was taken raised the total only, otherwise a later
    // reward would pay them twice.
    EXPECT_EQ(scene.coins->CurrentLevelCount(), 0);
    EXPECT_EQ(scene.coins->GetCurrentLevelReward(), 0);
}

TEST(CoinsCounter, ALevelStartLeavesTheEarlierLevelsCoinsToTheTotal) {
    CountersScene scene;
    scene.game.Frames(1);
    scene.coins->AddCoins(4, {0, 0, 0});
    scene.game.Frames(72);  // two coins counted, two to come
    // Called while the gain of four is still being counted, so its remaining coins must not enter
    // the new level's count.
    scene.coins->StartLevel();
    scene.coins->AddCoins(2, {0, 0, 0});
    scene.game.Frames(180);
    // All six coins reach the total, 10 + 4 + 2 = 16, but only the two gained after StartLevel
    // belong to the level.
    EXPECT_EQ(scene.coins->CurrentCount(), 16);
    EXPECT_EQ(scene.coins->GetCurrentLevelReward(), 2);
}

TEST(CoinsCounter, OverlappingGainsAreBothCountedAndTheLastSaveHoldsBoth) {
    CountersScene scene;
    scene.game.Frames(1);
    scene.coins->AddCoins(3, {0, 0, 0});
    scene.game.Frames(30);
    scene.coins->AddCoins(2, {50, 50, 0});
    // Frame 78 of the first gain. The second gain's first coin is due at frame 30 + 60 = 90, so
    // this save holds 13.
    scene.game.Frames(48);  // the first count ends (1.3 s after it began)
    EXPECT_EQ(scene.Stored(), 13);
    scene.game.Frames(23);  // the second ends 1.2 s after it began
    EXPECT_EQ(scene.Stored(), 13);
    // Frame 102, which is 30 + 60 + 6 * 2. Each gain runs its own count and saves the shared total
    // as it stands at that moment.
    scene.game.Frames(1);
    EXPECT_EQ(scene.Stored(), 15);
    EXPECT_EQ(scene.coins->CurrentCount(), 15);
    EXPECT_EQ(scene.coins->CurrentLevelCount(), 5);
}

TEST(CoinsCounter, GainOfNothingOnlyWaitsAndSaves) {
    CountersScene scene(7);
    scene.coins->AddCoins(0, {0, 0, 0});
    scene.game->Store().SaveInt(progress::Keys::TotalCoins, 1000);  // changed behind the counter's back
    scene.game.Frames(59);
    EXPECT_EQ(scene.Stored(), 1000);
    scene.game.Frames(1);
    // The save writes the total held in memory and does not read the store first, so the 1000 is
    // replaced. With no coins to count it falls on frame 60.
    EXPECT_EQ(scene.Stored(), 7);
}

TEST(CoinsCounter, TryGetCoinsSpendsOnlyWhatTheTotalCovers) {
    struct Case {
        int total, price;
        bool paid;
        int left;
    };
    // Too little, exact, more than enough, and a free item with nothing in hand. A refusal must
    // leave both the total and the store unchanged.
    for (Case c : std::vector<Case>{{40, 50, false, 40}, {50, 50, true, 0}, {60, 50, true, 10}, {0, 0, true, 0}}) {
        CountersScene scene(c.total);
        EXPECT_EQ(scene.coins->TryGetCoins(c.price), c.paid) << c.total << " for " << c.price;
        EXPECT_EQ(scene.coins->CurrentCount(), c.left);
        // No frame has run since the call, so a purchase is saved at once, unlike a gain.
        EXPECT_EQ(scene.Stored(), c.left);
        EXPECT_EQ(scene.coinsLabel->GetText(), std::to_string(c.left));
    }
}

TEST(CoinsCounter, FlyingImagesBurstFromTheGainAndLandAtTheirIconBetweenPointNineAndOnePointOne) {
    CountersScene scene;
    scene.game.Frames(1);
    scene.game->MainCamera().SetPosition({0, 0, -1000});
    scene.coins->AddCoins(0, {100, 200, 0});  // no coins: the images fly all the same
    for (Node* image : scene.images) {
        // The gain's world point (100, 200) is seen by this camera at (640, 1160) on the overlay
        // panel, and the images start there.
        EXPECT_NEAR(image->WorldPosition().x, 640, 1e-3);
        EXPECT_NEAR(image->WorldPosition().y, 1160, 1e-3);
    }
    scene.game.Frames(12);  // the burst has spread
    for (Node* image : scene.images) {
        Vec3 p = image->WorldPosition();
        // The spread is up to 100 to each side in x and 200 in y. The upper limits are one lower
        // because the upper end of the draw is exclusive.
        EXPECT_GE(p.x, 640 - 100 - 1e-3);
        EXPECT_LE(p.x, 640 + 99 + 1e-3);
        EXPECT_GE(p.y, 1160 - 200 - 1e-3);
        EXPECT_LE(p.y, 1160 + 199 + 1e-3);
        EXPECT_FLOAT_EQ(image->LocalScale().x, 1);
    }
    // Holds the first frame at which each image sits on the landing point. An image that never
    // lands keeps -1 and fails the lower bound below.
    std::vector<int> landedAt(scene.images.size(), -1);
    // Starts at 13 because 12 frames have already run, so the recorded frames count from the
    // AddCoins call.
    for (int frame = 13; frame <= 70; ++frame) {
        scene.game.Frames(1);
        for (std::size_t i = 0; i < scene.images.size(); ++i) {
            Vec3 p = scene.images[i]->LocalPosition();
            if (landedAt[i] < 0 && p == flying_images::LandingPoint) landedAt[i] = frame;
        }
    }
    for (int frame : landedAt) {
        // 0.9 s is frame 54 and 1.1 s is frame 66 at 60 frames a second.
        EXPECT_GE(frame, 54);
        EXPECT_LE(frame, 66);
    }
    scene.game.Frames(20);  // punched and shrunk away
    for (Node* image : scene.images) EXPECT_EQ(image->LocalScale().x, 0);
}

TEST(LoseWindow, ShowsTheLevelsCoinsAndTakesThem) {
    CountersScene scene;
    scene.coins->AddCoins(7, {0, 0, 0});
    // 120 frames. Seven coins are counted and saved by frame 60 + 6 * 7 = 102, so the level's
    // count is complete.
    scene.game.Seconds(2);
    ASSERT_EQ(scene.coins->CurrentLevelCount(), 7);

    scene.lose->StartActionOnWin();
    EXPECT_EQ(scene.coins->CurrentLevelCount(), 7) << "a win is not the lose window's business";
    scene.lose->StartActionOnLose();
    EXPECT_EQ(scene.loseCoins->GetText(), "x7");
    // Showing the loss has already taken the reward, so a second take finds nothing.
    EXPECT_EQ(scene.coins->GetCurrentLevelReward(), 0);
    EXPECT_EQ(scene.coins->CurrentCount(), 17) << "the coins stay in the total";
    EXPECT_EQ(scene.Stored(), 17);

    Node& window = scene.lose->GetNode();
    // The window waits 0.6 s and then grows for 0.5 s. It is still at 0 on frame 36 and reaches
    // full size on frame 66.
    scene.game.Frames(36);  // 0.6 s
    EXPECT_EQ(window.LocalScale().x, 0);
    scene.game.Frames(29);
    EXPECT_GT(window.LocalScale().x, 0);
    scene.game.Frames(1);  // 1.1 s
    EXPECT_FLOAT_EQ(window.LocalScale().x, 1);
}

TEST(ExpCounter, StartsAtZeroCountsWithoutSavingAndShowsItsCountAtAWin) {
    CountersScene scene;
    EXPECT_EQ(ExpCounter::Instance(), scene.exp);
    EXPECT_EQ(scene.exp->GetNode().GetScene(), scene.game->ActiveScene()) << "not persistent";
    EXPECT_EQ(scene.expLabel->GetText(), "0");
    EXPECT_EQ(scene.expWinLabel->GetText(), "x0");

    scene.exp->StartActionOnWin();
    EXPECT_EQ(scene.expWinLabel->GetText(), "x0") << "nothing adds experience in a level";

    scene.exp->AddExpirience(2, {0, 0, 0});
    // Same rhythm as the coins: the first point at frame 60, the second at frame 66.
    scene.game.Frames(60);
    EXPECT_EQ(scene.expLabel->GetText(), "1");
    scene.game.Frames(6);
    EXPECT_EQ(scene.exp->CurrentCount(), 2);
    // Frame 96, well past frame 72, where a coin gain of two would have been saved.
    scene.game.Frames(30);
    EXPECT_EQ(scene.Stored(), -1) << "experience saves nothing";
    scene.exp->StartActionOnLose();
    // The count is already 2 here, yet the win label still shows the earlier value: only a win
    // refreshes it.
    EXPECT_EQ(scene.expWinLabel->GetText(), "x0");
    scene.exp->StartActionOnWin();
    EXPECT_EQ(scene.expWinLabel->GetText(), "x2");
}

}  // namespace

}  // namespace results
