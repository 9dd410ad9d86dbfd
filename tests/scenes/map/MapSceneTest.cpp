// The level map as the content builds it, for a player far along (saved level 5000, a path of
// 15,030 points): only a window of points around the view is built, every point the view shows
// is there in every frame (opening scroll, slider, page buttons), the points look as their
// progress says, a tap stores the tapped point's own level and a tap on a locked point only
// wiggles it.
#include "scenes/map/MapSceneBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/MapPoint.h"
#include "map/MapShower.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "scenes/GameSceneList.h"
#include "scenes/map/MapLayout.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"

namespace {

namespace layout = scenes::map_layout;
using platform::Node;
using map::MapPoint;
using map::MapShower;

constexpr int Level = 5000;
constexpr int Length = layout::PointsFor(Level);  // 15,030

class MapSceneTest : public ::testing::Test {
protected:
    MapSceneTest() { scenes::RegisterGameScenes(game.engine()); }

    void Open(int level = Level) {
        progress::SavedProgress progress(game.engine());
        progress.SetTotalLevel(level);
        progress.SetDeckCard(0, "Knight");
        progress.SetLevelStars(Level - 2, 2);
        progress.SetLevelStars(Level - 1, 3);
        progress.SetLevelStars(Level + 3, 1);  // past the current point: not shown
        ASSERT_TRUE(game->LoadSceneNow(shell::scene_names::Map));
        game->ForEachNode(
            [&](Node& node) {
                if (auto* s = node.GetBehaviour<MapShower>()) shower = s;
            },
            true);
        ASSERT_NE(shower, nullptr);
        map = shower->_allMapTransform.Get();
    }

    // Runs frames until the opening scroll has ended, checking the view after each.
    void ScrollIn() {
        for (int frame = 0; frame < 200 && !shower->CanMoveMap(); ++frame) {
            game.Frames(1);
            ExpectViewBuilt("opening scroll, frame " + std::to_string(frame));
        }
        ASSERT_TRUE(shower->CanMoveMap());
    }

    // Clicks the scene's button of `operation` (a page button), then runs the frame.
    void Press(std::string_view operation) {
        platform::Button* pressed = nullptr;
        game->ForEachNode(
            [&](Node& node) {
                if (auto* button = node.GetBehaviour<platform::Button>(); button && button->Operation() == operation)
                    pressed = button;
            },
            true);
        ASSERT_NE(pressed, nullptr) << operation;
        pressed->Click();
        game.Frames(1);
    }

    int LiveCount(std::string_view name, const Node& parent) const {
        int count = 0;
        for (const auto& child : parent.Children()) count += child->Name() == name && !child->IsDestroyPending();
        return count;
    }
    float MapY() const { return map->AnchoredPosition().y; }
    // The level whose point stands at the screen's centre.
    int CentreLevel() const {
        return static_cast<int>((-MapY() - layout::FirstPointY) / layout::PointSpacingY + 0.5f);
    }

    // Every point the tallest screen shows is built where the path puts it; the window holds no
    // more than its bound, in path order, with the marker drawn above the points.
    void ExpectViewBuilt(const std::string& where) {
        const int centre = CentreLevel();
        for (int level = std::max(0, centre - layout::ViewReachPoints);
             level <= std::min(Length - 1, centre + layout::ViewReachPoints); ++level) {
            MapPoint* point = shower->PointOf(level);
            ASSERT_NE(point, nullptr) << where << ": level " << level << " around " << centre;
            ASSERT_EQ(point->GetNode().LocalPosition(), layout::PointPosition(level)) << where;
        }
        ASSERT_LE(LiveCount("Point", *map), MapShower::WindowPoints) << where;
        ASSERT_EQ(static_cast<int>(shower->_allPoints.size()), LiveCount("Point", *map)) << where;
        ASSERT_LE(LiveCount("Dot", *map->FindChild("Trail")), 2 * MapShower::WindowPoints) << where;
        int previous = -1;
        for (const auto& child : map->Children()) {
            if (child->IsDestroyPending() || child->Name() != "Point") continue;
            const int level = static_cast<int>((child->LocalPosition().y - layout::FirstPointY) / layout::PointSpacingY + 0.5f);
            ASSERT_GT(level, previous) << where << ": points in path order";
            previous = level;
        }
        ASSERT_EQ(map->Children().back()->Name(), "ToBattle") << where;
    }

    testing_support::TestEngine game;
    MapShower* shower = nullptr;
    Node* map = nullptr;
};

TEST_F(MapSceneTest, FarAlongTheOpeningScrollShowsEveryPointOnItsWayFromAWindowOfPoints) {
    Open();
    EXPECT_EQ(shower->_firstPointLevel, 0) << "the map opens at the bottom of the path";
    ExpectViewBuilt("built");
    game.Frames(1);
    EXPECT_FALSE(shower->CanMoveMap());
    ScrollIn();
    // Where a whole map of 15,030 points would stand: the slider keeps its share of the whole
    // path, and drives the map over the span to the seventeenth point from the end.
    const float first = layout::PointPosition(0).y;
    const float currentY = layout::PointPosition(Level).y;
    EXPECT_FLOAT_EQ(MapY(), -currentY);
    game.Frames(1);
    const float value = shower->_slider->Value();
    // (The slider read the map a frame before the scroll's last step.)
    EXPECT_NEAR(value, currentY / (layout::PointPosition(Length - 1).y - first), 1e-3);
    EXPECT_FLOAT_EQ(MapY(), value * (first - layout::PointPosition(Length - 17).y));
    ExpectViewBuilt("at rest");
    EXPECT_NE(shower->PointOf(Level), nullptr);
}

TEST_F(MapSceneTest, FarAlongTheCurrentPointBossesAndStarsLookAsTheirProgressSays) {
    Open();
    ScrollIn();
    game.Frames(1);
    MapPoint* current = shower->PointOf(Level);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->_image->GetColor(), MapPoint::CurrentColor);
    EXPECT_EQ(shower->_toBattleButton->WorldPosition(), current->GetNode().WorldPosition());
    float largest = 0;
    for (int frame = 0; frame < 70; ++frame, game.Frames(1))
        largest = std::max(largest, current->GetNode().LocalScale().x);
    EXPECT_NEAR(largest, MapPoint::CurrentScale, 0.02f) << "the current point pulses";

    struct Case {
        int level;
        bool boss;
        platform::Color color;
        int stars;
    };
    for (const Case& c : std::vector<Case>{{Level - 2, false, MapPoint::OpenColor, 2},
                                           {Level - 1, true, MapPoint::OpenBossColor, 3},
                                           {Level + 1, false, layout::PointColor, 0},
                                           {Level + 3, false, layout::PointColor, 0},
                                           {Level + 9, true, layout::BossPointColor, 0}}) {
        MapPoint* point = shower->PointOf(c.level);
        ASSERT_NE(point, nullptr) << c.level;
        EXPECT_EQ(point->_isBoss, c.boss) << c.level;
        EXPECT_EQ(point->_image->GetColor(), c.color) << c.level;
        int stars = 0;
        for (auto& star : point->_stars) stars += star->ActiveSelf();
        EXPECT_EQ(stars, c.stars) << c.level;
        EXPECT_EQ(point->GetNode().GetBehaviour<platform::Button>()->Interactable(), c.level <= Level) << c.level;
        if (!c.boss) {
            EXPECT_EQ(point->GetNode().FindChild("Number")->GetBehaviour<platform::Text>()->GetText(),
                      std::to_string(c.level + 1));
        }
    }
}

TEST_F(MapSceneTest, ATapOnAPointOfTheWindowStoresItsOwnLevel) {
    Open();
    ScrollIn();
    game.Frames(1);
    Node& point = shower->PointOf(Level - 2)->GetNode();
    platform::LogCapture log;
    game->GetInput().QueueTapAt(
        [&] {
            const platform::Vec3 screen = game->MainCamera().WorldToScreenPoint(point.WorldPosition());
            return platform::Vec2{screen.x, screen.y};
        }());
    game.Frames(1);
    EXPECT_TRUE(log.Contains(std::to_string(Level - 2)));
    progress::SavedProgress progress(game.engine());
    EXPECT_EQ(progress.TotalLevel(), Level - 2);
    EXPECT_EQ(progress.CurrentLevel(), Level - 2);
    game.Frames(1);
    EXPECT_EQ(game->ActiveScene()->Name(), shell::scene_names::Game);
}

// A point past the current one wiggles under a tap and comes back upright; the saved levels, the
// log and the scene stay as they were.
TEST_F(MapSceneTest, ATapOnALockedPointOnlyWigglesIt) {
    Open();
    ScrollIn();
    game.Frames(1);
    MapPoint* locked = shower->PointOf(Level + 1);
    ASSERT_NE(locked, nullptr);
    Node& point = locked->GetNode();
    progress::SavedProgress progress(game.engine());
    const int currentBefore = progress.CurrentLevel();
    platform::LogCapture log;
    auto tap = [&] {
        const platform::Vec3 screen = game->MainCamera().WorldToScreenPoint(point.WorldPosition());
        game->GetInput().QueueTapAt(platform::Vec2{screen.x, screen.y});
    };
    tap();
    game.Frames(3);
    EXPECT_NE(point.LocalRotation().z, 0);
    game.Seconds(MapPoint::RefuseDuration + 0.1);
    EXPECT_FLOAT_EQ(point.LocalRotation().z, 0);
    tap();  // once it has settled, a new tap wiggles it again
    game.Frames(3);
    EXPECT_NE(point.LocalRotation().z, 0);
    game.Seconds(MapPoint::RefuseDuration + 0.1);
    EXPECT_FLOAT_EQ(point.LocalRotation().z, 0);

    EXPECT_FALSE(log.Contains(std::to_string(Level + 1)));
    EXPECT_EQ(progress.TotalLevel(), Level);
    EXPECT_EQ(progress.CurrentLevel(), currentBefore);
    EXPECT_EQ(game->ActiveScene()->Name(), shell::scene_names::Map);
}

TEST_F(MapSceneTest, TheSliderReachesBothEndsOfTheWholePathAndThePageButtonsMoveByEightPoints) {
    Open();
    ScrollIn();
    game.Frames(1);
    platform::Slider& slider = *shower->_slider.Get();
    const float first = layout::PointPosition(0).y;

    slider.SetValue(1);
    game.Frames(1);
    EXPECT_FLOAT_EQ(MapY(), first - layout::PointPosition(Length - 17).y);
    ExpectViewBuilt("slider at the top");
    EXPECT_NE(shower->PointOf(Length - 1), nullptr) << "the last point";

    slider.SetValue(0);
    game.Frames(1);
    EXPECT_EQ(MapY(), 0);
    ExpectViewBuilt("slider at the bottom");
    EXPECT_NE(shower->PointOf(0), nullptr);
    EXPECT_EQ(shower->_firstPointLevel, 0);

    // Back up to the current point, then a page at a time up and down again: each press moves the
    // map by eight points, and a point that stays in the window stays the same object (the
    // current point's pulse is never restarted in view).
    slider.SetValue(static_cast<float>(Level) / static_cast<float>(Length - 17));
    game.Frames(1);
    ExpectViewBuilt("back at the current point");
    int moves = 0;
    for (int press = 0; press < 16; ++press) {
        const float before = MapY();
        const int firstLevel = shower->_firstPointLevel;
        const int seen = CentreLevel();
        platform::Weak<MapPoint> centre(shower->PointOf(seen));
        Press(press < 8 ? "ScrollMapUp" : "ScrollMapDown");
        EXPECT_NEAR(MapY() - before, (press < 8 ? -8 : 8) * layout::PointSpacingY, 0.5f) << press;
        ExpectViewBuilt("press " + std::to_string(press));
        EXPECT_EQ(shower->PointOf(seen), centre.Get()) << "press " << press << ": level " << seen << " was rebuilt";
        moves += shower->_firstPointLevel != firstLevel;
    }
    EXPECT_GE(moves, 2) << "the window moved with the view";
    EXPECT_LE(moves, 8) << "but not at every press";
}

TEST_F(MapSceneTest, ANearMapIsBuiltWholeAsBefore) {
    Open(20);  // 90 points: the whole path fits the window
    game.Seconds(2);
    EXPECT_EQ(LiveCount("Point", *map), layout::PointsFor(20));
    EXPECT_EQ(shower->_firstPointLevel, 0);
    for (float value : {1.0f, 0.0f}) {
        shower->_slider->SetValue(value);
        game.Frames(1);
        EXPECT_EQ(LiveCount("Point", *map), layout::PointsFor(20));
    }
}

}  // namespace
