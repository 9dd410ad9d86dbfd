// The level map in virtual time: the states, stars and looks of its points, the opening scroll and
// the slider in its two modes, and a tap on a point that starts its level.
#include "map/MapShower.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "map/MapPoint.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "progress/SavedProgress.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"
#include "tests/map/MapTestSupport.h"

namespace map {

using progress::SavedProgress;

namespace {

using platform::Color;
using platform::Node;
using platform::Vec3;
using testing_support::TestEngine;
namespace names = shell::scene_names;

// The colour the images are built with. A point that still has it after the tweens is one whose
// colour the map left alone.
constexpr Color NotReached{0.3f, 0.35f, 0.45f, 1};

// A map of points at the given heights, 100 apart sideways, each with an image and three hidden
// stars; the points listed in `bosses` are boss points. Saved values are written first.
struct MapScene {
    TestEngine game;
    MapShower* shower = nullptr;
    Node* map = nullptr;
    Node* marker = nullptr;
    platform::Slider* slider = nullptr;
    // In path order, so the index is the level number. The pointers belong to the latest build of
    // the scene.
    std::vector<MapPoint*> points;

    struct Saved {
        // Also the index of the current point: with 5, points 0 to 4 are open and point 5 is
        // current.
        int totalLevel = 0;
        std::vector<int> stars;
        // Whether slot 0 holds a card. With no card saved, a tapped point leads to the inventory
        // instead of the level.
        bool deck = true;
    };

    MapScene(std::vector<float> heights, Saved saved, std::vector<int> bosses = {})
        : _heights(std::move(heights)), _bosses(std::move(bosses)) {
        SavedProgress progress(game.engine());
        // Zero is not written, so a fresh case reads what an untouched store gives.
        if (saved.totalLevel) progress.SetTotalLevel(saved.totalLevel);
        for (std::size_t i = 0; i < saved.stars.size(); ++i) progress.SetLevelStars(static_cast<int>(i), saved.stars[i]);
        if (saved.deck) progress.SetDeckCard(0, "Knight");
        map_test::RegisterOtherScenes(game.engine(), names::Map);
        // The builder captures this and runs again on a later visit, so the fixture must stay
        // alive at the same address while the game runs.
        game.StartScene(std::string(names::Map), [this](platform::Scene& scene) { Build(scene); });
    }

    // Builds the map again from the saved progress, as a new visit does.
    void Revisit() {
        // Build appends, so the old entries must go first; otherwise points[i] would still name a
        // point of the scene that was left.
        points.clear();
        game->LoadSceneNow(names::Map);
    }

    void Build(platform::Scene& scene) {
            map_test::AddClickAudio(scene);
            Node* root = scene.CreateRoot("Map");
            shower = root->AddBehaviour<MapShower>();
            map = root->CreateChild("AllMap");
            // An x other than 0 lets the tests show that scroll and slider move the map only in y.
            map->SetLocalPosition({30, 0, 0});
            for (std::size_t i = 0; i < _heights.size(); ++i) {
                Node* node = map->CreateChild("Point");
                node->SetLocalPosition({100.0f * static_cast<float>(i), _heights[i], 0});
                auto* point = node->AddBehaviour<MapPoint>();
                point->_image = node->AddBehaviour<platform::Image>("", NotReached);
                point->_rectTransform = node;
                point->_isBoss = std::find(_bosses.begin(), _bosses.end(), static_cast<int>(i)) != _bosses.end();
                for (int s = 0; s < 3; ++s) {
                    Node* star = node->CreateChild("Star");
                    // Stars start hidden, so StarsShown counts just those the map turned on.
                    star->SetActive(false);
                    point->_stars.emplace_back(star);
                }
                shower->_allPoints.emplace_back(point);
                points.push_back(point);
            }
            marker = map->CreateChild("ToBattle");
            slider = root->CreateChild("Slider")->AddBehaviour<platform::Slider>(0.0f, 1.0f, 0.0f);
            // Build fills these references by hand. They must be set before the first frame, in
            // which the map is built from them.
            shower->_allMapTransform = map;
            shower->_toBattleButton = marker;
            shower->_slider = slider;
    }

    Color ColorOf(int i) const { return points[i]->_image->GetColor(); }
    float ScaleOf(int i) const { return points[i]->GetNode().LocalScale().x; }
    int StarsShown(int i) const {
        // Reads each star's own active flag, which does not depend on whether its parents are
        // active.
        int shown = 0;
        for (auto& star : points[i]->_stars) shown += star->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // Starts at 0 and goes negative as the map slides down to bring higher points into view.
    float MapY() const { return map->AnchoredPosition().y; }

private:
    std::vector<float> _heights;
    std::vector<int> _bosses;
};

// Heights 100 apart from -700: point i stands at -700 + 100 i.
std::vector<float> Path(int count) {
    std::vector<float> heights;
    // Path(20) runs from -700 to 1200; point 5 stands at -200, point 9 at 200 and point 10 at 300.
    for (int i = 0; i < count; ++i) heights.push_back(-700.0f + 100.0f * static_cast<float>(i));
    return heights;
}

// Colours arrive through tweens, so each channel is compared with a small tolerance; `what` says
// which point failed.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
}

TEST(MapShower, FreshProgressMakesPointZeroCurrentWithNothingOpen) {
    MapScene scene(Path(20), {});
    scene.game.Frames(1);  // the map is built in its first frame; times count from there
    scene.game.Seconds(0.5);
    ExpectColor(scene.ColorOf(0), MapPoint::CurrentColor, "point 0 after 0.5 s");
    for (int i = 1; i < 20; ++i) {
        ExpectColor(scene.ColorOf(i), NotReached, "point " + std::to_string(i));
        EXPECT_EQ(scene.ScaleOf(i), 1) << i;
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(scene.StarsShown(i), 0) << i;
    // The pulse: 1.5 x after 1 s, back to 1 after 2 s, and on without end.
    scene.game.Seconds(0.5);
    EXPECT_FLOAT_EQ(scene.ScaleOf(0), MapPoint::CurrentScale);
    scene.game.Seconds(1);
    EXPECT_FLOAT_EQ(scene.ScaleOf(0), 1);
    scene.game.Seconds(1);
    EXPECT_FLOAT_EQ(scene.ScaleOf(0), MapPoint::CurrentScale);
    // World positions are compared because the marker has to stand on the point itself, wherever
    // the map lies.
    EXPECT_EQ(scene.marker->WorldPosition(), scene.points[0]->GetNode().WorldPosition());
    EXPECT_TRUE(scene.shower->CanMoveMap()) << "point 0 stands low: no scroll";
}

TEST(MapShower, FiveWinsOpenTheirPointsWithTheirStarsAndPointFiveIsCurrent) {
    // Six star counts for five wins: the sixth belongs to the current point and must stay out of
    // sight.
    MapScene scene(Path(20), {.totalLevel = 5, .stars = {3, 2, 3, 1, 3, 2}});
    scene.game.Frames(1);
    // Read one frame in, long before the half-second colour tween can be done; a colour set at
    // once would fail here.
    EXPECT_NE(scene.ColorOf(0).r, 0) << "the colour turns over 0.5 s";
    scene.game.Seconds(0.5);
    const std::vector<int> stars{3, 2, 3, 1, 3};
    for (int i = 0; i < 5; ++i) {
        ExpectColor(scene.ColorOf(i), MapPoint::OpenColor, "point " + std::to_string(i));
        EXPECT_EQ(scene.StarsShown(i), stars[i]) << i;
        EXPECT_EQ(scene.ScaleOf(i), 1) << i;
    }
    ExpectColor(scene.ColorOf(5), MapPoint::CurrentColor, "point 5");
    EXPECT_EQ(scene.StarsShown(5), 0) << "the current point's stored stars are not shown";
    ExpectColor(scene.ColorOf(6), NotReached, "point 6");
    EXPECT_EQ(scene.marker->WorldPosition(), scene.points[5]->GetNode().WorldPosition());
}

TEST(MapShower, BossPointPulsesAtOnePointOneInItsOwnColoursAndTurnsGreyWhenOpen) {
    // Nine wins make the boss, point 9, the current one. It stands at 200, the greatest height
    // that needs no scroll.
    MapScene current(Path(20), {.totalLevel = 9}, {9});
    current.game.Frames(1);
    current.game.Seconds(0.5);
    // The boss reaches its peak after 0.5 s and is back at 1 after 1 s, twice as fast as an
    // ordinary current point.
    EXPECT_FLOAT_EQ(current.ScaleOf(9), MapPoint::CurrentBossScale);
    ExpectColor(current.ColorOf(9), NotReached, "a current boss keeps its colour");
    current.game.Seconds(0.5);
    EXPECT_FLOAT_EQ(current.ScaleOf(9), 1);

    // One more win moves the current point on to 10, which leaves the boss behind it open and
    // showing its two stored stars.
    MapScene open(Path(20), {.totalLevel = 10, .stars = std::vector<int>(10, 2)}, {9});
    open.game.Frames(1);
    open.game.Seconds(0.5);
    ExpectColor(open.ColorOf(9), MapPoint::OpenBossColor, "an open boss");
    EXPECT_EQ(open.StarsShown(9), 2);
}

TEST(MapShower, ACurrentPointAtTwoHundredStaysAndAtTwoHundredAndOneScrollsAfterHalfASecond) {
    for (float height : {200.0f, 201.0f}) {
        std::vector<float> heights = Path(20);
        // Only the current point is moved, from -400 to the height under test; the other points
        // keep their places.
        heights[3] = height;
        MapScene scene(heights, {.totalLevel = 3});
        scene.game.Frames(1);
        if (height == 200) {
            EXPECT_TRUE(scene.shower->CanMoveMap());
            // Longer than the 1.5 s that delay and scroll take together, so a scroll started by
            // mistake would have shown by now.
            scene.game.Seconds(2);
            EXPECT_EQ(scene.MapY(), 0);
            continue;
        }
        // The map is locked from the first frame on, through the delay as well as the scroll, so
        // the player cannot move it in between.
        EXPECT_FALSE(scene.shower->CanMoveMap());
        scene.game.Frames(30);  // 0.5 s: the scroll starts
        EXPECT_EQ(scene.MapY(), 0);
        scene.game.Frames(30);  // halfway through
        EXPECT_LT(scene.MapY(), 0);
        EXPECT_GT(scene.MapY(), -201);
        // Frame 89 of the 90 that make 1.5 s: the map must still be locked one frame before the
        // end.
        scene.game.Frames(29);
        EXPECT_FALSE(scene.shower->CanMoveMap());
        scene.game.Frames(1);  // 1.5 s
        // The scroll ends at the point's height negated, which cancels that height: 201 - 201 = 0.
        EXPECT_FLOAT_EQ(scene.MapY(), -201);
        EXPECT_TRUE(scene.shower->CanMoveMap());
        EXPECT_EQ(scene.map->AnchoredPosition().x, 30);
    }
}

TEST(MapShower, TheSliderFollowsTheScrollThenDrivesTheMapWhereTheScrollLeftIt) {
    // Points 100 apart from -700. The slider spans point 0 to the seventeenth point from the end,
    // or to the current point when fewer than seventeen come after it.
    struct Case {
        int count, current, spanEnd;
    };
    // With 60 points the span ends at 60 - 17 = 43, as 49 points follow the current one. With 25
    // it would end at 8, but only 7 points follow point 17, so the current point ends it.
    for (const Case& c : std::vector<Case>{{60, 10, 43}, {25, 17, 17}}) {
        SCOPED_TRACE(fmt::format("{} points, current {}", c.count, c.current));
        MapScene scene(Path(c.count), {.totalLevel = c.current});
        const float first = -700, current = first + 100.0f * static_cast<float>(c.current);
        // Negative, like the map's own y, so their quotient is a share from 0 to 1: -700 - 3600 =
        // -4300 in the first case, -700 - 1000 = -1700 in the second.
        const float span = first - (first + 100.0f * static_cast<float>(c.spanEnd));
        scene.game.Frames(1);
        // Half a second of delay and half of the scroll, so the map is on its way and not yet
        // there.
        scene.game.Seconds(1);
        // While the map scrolls, each frame the slider reads where the map stood before the
        // frame's tweens moved it, as its share of the span.
        const float before = scene.MapY();
        // Stops the case here if the map has not moved: 0 / span would match an untouched slider.
        ASSERT_LT(before, 0);
        scene.game.Frames(1);
        EXPECT_FLOAT_EQ(scene.slider->Value(), before / span);
        while (!scene.shower->CanMoveMap()) scene.game.Frames(1);
        // Points 10 and 17 stand at 300 and 1000, so the map rests at -300 and -1000, which is
        // about 0.07 and 0.59 of the span.
        EXPECT_FLOAT_EQ(scene.MapY(), -current);
        // From the next frame the slider drives the map, and it stays where the scroll ended.
        for (int frame = 0; frame < 30; ++frame) {
            scene.game.Frames(1);
            // The position now passes through the slider's share and back, so it is compared with
            // a tolerance. Thirty frames give a small error in each frame the time to add up.
            ASSERT_NEAR(scene.MapY(), -current, 0.01f) << "frame " << frame;
        }
        // The far end of the slider puts the map at the whole span, -4300 or -1700; 0 brings it
        // back to where it was built.
        scene.slider->SetValue(1);
        scene.game.Frames(1);
        EXPECT_FLOAT_EQ(scene.MapY(), span);
        EXPECT_EQ(scene.map->AnchoredPosition().x, 30);
        scene.slider->SetValue(0);
        scene.game.Frames(1);
        EXPECT_FLOAT_EQ(scene.MapY(), 0);
    }
}

TEST(MapShower, ATappedPointIsStoredAsLevelAndLayoutAndStartsTheLevel) {
    MapScene scene(Path(20), {.totalLevel = 5});
    scene.game.Frames(1);
    // Heard empties the list as it reads. What sounded during the start is dropped here, so the
    // check below sees the tap alone.
    map_test::Heard(scene.game.engine());
    platform::LogCapture log;
    scene.points[3]->LoadOnClick();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"3"});
    SavedProgress progress(scene.game.engine());
    // The tap overwrites the stored total, 5 going down to 3, and so decides which point is
    // current on the next visit.
    EXPECT_EQ(progress.TotalLevel(), 3);
    EXPECT_EQ(progress.CurrentLevel(), 3);
    EXPECT_EQ(map_test::Heard(scene.game.engine()), std::vector<std::string>{"Click"});
    EXPECT_EQ(map_test::FeltTics(scene.game.engine()), std::vector<float>{0.05f});
    scene.game.Frames(1);
    EXPECT_EQ(scene.game->ActiveScene()->Name(), names::Game);
}

TEST(MapShower, WithAnEmptySavedDeckATappedLevelIsStoredButTheInventoryOpens) {
    MapScene scene(Path(20), {.deck = false});
    scene.game.Frames(1);
    scene.points[0]->LoadOnClick();
    // The level is stored before the deck decides where the player goes, so the choice is kept
    // although the inventory opens.
    EXPECT_EQ(SavedProgress(scene.game.engine()).CurrentLevel(), 0);
    scene.game.Frames(1);
    EXPECT_EQ(scene.game->ActiveScene()->Name(), names::Inventory);
}

TEST(MapShower, APointTappedWhileTheMapIsDisabledDoesNothing) {
    MapScene scene(Path(20), {.totalLevel = 5});
    scene.game.Frames(1);
    // The tap is still made on the point itself; what is switched off is the map that listens to
    // it.
    scene.shower->GetNode().SetActive(false);
    scene.points[2]->LoadOnClick();
    scene.game.Frames(1);
    EXPECT_EQ(SavedProgress(scene.game.engine()).TotalLevel(), 5);
    EXPECT_EQ(scene.game->ActiveScene()->Name(), names::Map);
    scene.shower->GetNode().SetActive(true);
    scene.points[2]->LoadOnClick();
    // No frame runs between switching on and tapping: the map listens as soon as it is enabled.
    EXPECT_EQ(SavedProgress(scene.game.engine()).TotalLevel(), 2) << "enabled again, it listens again";
}

TEST(MapShower, AnEarlierPointTappedBecomesCurrentAndTheLaterOnesCloseWithTheirStarsKept) {
    MapScene scene(Path(20), {.totalLevel = 5, .stars = {3, 2, 3, 1, 3}});
    scene.game.Frames(1);
    // The tap stores 2 as the total. The looks change only when the map is built again, hence the
    // new visit.
    scene.points[2]->LoadOnClick();
    scene.Revisit();
    scene.game.Frames(1);
    scene.game.Seconds(0.5);
    ExpectColor(scene.ColorOf(1), MapPoint::OpenColor, "point 1");
    ExpectColor(scene.ColorOf(2), MapPoint::CurrentColor, "point 2");
    // Points 3 and 4 were open before the tap. Now they lie beyond the current point and look as
    // if never reached, stars included.
    for (int i = 3; i < 5; ++i) {
        ExpectColor(scene.ColorOf(i), NotReached, "point " + std::to_string(i));
        EXPECT_EQ(scene.StarsShown(i), 0) << i;
    }
    // Hiding the stars does not touch the store: level 3 still has the 1 it was saved with.
    EXPECT_EQ(SavedProgress(scene.game.engine()).LevelStars(3), 1) << "stored stars stay";
}

}  // namespace
}  // namespace map
