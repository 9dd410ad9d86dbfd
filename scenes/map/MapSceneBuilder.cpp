/*
 * Builds the level map's node tree for the level the player has reached, adding root nodes one
 * after another so that later ones are drawn over earlier ones. The path is not laid out in full
 * here: BuildMap hands the map shower a description of it, with BuildPoint and BuildDecor as
 * callbacks for the stretch to be shown. The shower then goes on to BuildScroll, which gives it
 * its slider, so the map has to be built first. Click handlers and tutorial finders hold weak
 * references, so one that outlives its node does nothing or yields null.
 */
#include "scenes/map/MapSceneBuilder.h"

#include <functional>
#include <string>

#include "battle/FieldCardTemplate.h"
#include "battle/LevelsDataSO.h"
#include "content/GameContent.h"
#include "content/TutorialTargets.h"
#include "map/MapPoint.h"
#include "map/MapShower.h"
#include "map/ScenesChanger.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenEdgeAnchor.h"
#include "platform/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "scenes/SceneContent.h"
#include "scenes/SceneKit.h"
#include "scenes/ScenePieces.h"
#include "scenes/battle/BattleLayout.h"
#include "scenes/map/MapLayout.h"
#include "shell/EnableScaler.h"
#include "shell/LoopScaler.h"

namespace scenes {

using content::GameContent;
using content::TutorialTargets;

namespace {

namespace layout = map_layout;
namespace look = battle_layout;
using platform::Node;
using platform::Vec2;
using platform::Vec3;
using platform::Weak;

std::string Emoji(std::string_view emoji) { return std::string(platform::Image::EmojiPrefix) + std::string(emoji); }

// A root that only groups children keeps the defaults, the origin and 100 x 100, and its children
// bring positions and sizes of their own.
Node& Root(platform::Scene& scene, std::string name, Vec3 position = {}, Vec2 size = {100, 100}) {
    Node* root = scene.CreateRoot(std::move(name));
    root->SetLocalPosition(position);
    root->SetSize(size);
    return *root;
}

// The face of the boss that the level's preset holds, else a generic one.
std::string BossFace(const battle::LevelsDataSO& levels, int level) {
    // Rows are searched in order, and slots 0 to 2 within each, so the first boss card found wins.
    // A level without a preset, an empty slot and a preset without a boss card are all allowed:
    // the search then ends at the fallback emoji.
    if (const battle::LevelData* preset = levels.TryGetLevelData(level))
        for (const auto& row : preset->CardsPrefabs())
            for (int slot = 0; slot < 3; ++slot)
                if (const battle::FieldCardTemplate* card = row.GetCard(slot); card && card->Values().showsAsBoss)
                    return card->Values().face;
    return Emoji("👹");
}

void BuildBackground(platform::Scene& scene) {
    Node& background = Root(scene, "Background", {}, layout::CoverSize);
    background.AddBehaviour<platform::Image>("", layout::BackgroundColor);
    static constexpr std::array<Vec3, 6> Stones{
        {{-400, -520, 0}, {360, -300, 0}, {-300, 180, 0}, {420, 420, 0}, {-440, 700, 0}, {200, 760, 0}}};
    for (std::size_t i = 0; i < Stones.size(); ++i) {
        // Heights repeat as 80, 110, 140: stone 4 has i % 3 = 1, so it is 110 high and 165 wide. A
        // corner radius of half the height rounds the short sides fully.
        float size = 80 + 30 * static_cast<float>(i % 3);
        SceneKit::Panel(background, "Stone", Stones[i], {size * 1.5f, size}, layout::DecorColor, size / 2);
    }
}

// One point of the path: a tap target with the point's image, its level number and three hidden
// stars. Points after the current one ignore taps.
map::MapPoint& BuildPoint(Node& map, const battle::LevelsDataSO& levels, int index, bool reached) {
    const bool boss = layout::IsBossPoint(index);
    Node& node = SceneKit::Child(map, "Point", layout::PointPosition(index), layout::PointTapSize);
    node.SetCatchesTaps(true);
    auto* point = node.AddBehaviour<map::MapPoint>();
    point->_isBoss = boss;
    point->_rectTransform = &node;
    platform::Image* image = nullptr;
    if (boss) {
        // The picture takes 0.86 of the ring's size, which leaves the ring showing as an edge
        // around it. A boss point gets no number label.
        SceneKit::Panel(node, "Ring", {}, layout::BossPointSize, layout::BossRingColor, layout::BossPointSize.x / 2);
        image = &SceneKit::Picture(node, "Image", BossFace(levels, index), {}, layout::BossPointSize * 0.86f);
        image->SetColor(layout::BossPointColor);
    } else {
        image = &SceneKit::Panel(node, "Image", {}, layout::PointSize, layout::PointColor, layout::PointSize.x / 2);
        // Numbers of three digits and more in a smaller size, to stay inside the point.
        const float fontSize = index + 1 >= 100 ? layout::PointFontSize * 0.8f : layout::PointFontSize;
        // Index 98 reads 99 at full size; index 99 reads 100 and is the first to shrink to 0.8.
        SceneKit::Label(node, "Number", std::to_string(index + 1), {}, layout::PointSize, fontSize,
                        layout::PointTextColor);
    }
    // For a boss this is the portrait, not the ring; the button below uses the same image as its
    // target graphic.
    point->_image = image;
    const Vec3 lift = boss ? Vec3{layout::BossStarOffset.x, layout::BossStarOffset.y, 0} : Vec3{};
    for (const Vec3& place : layout::StarPlaces) {
        Node& star = SceneKit::Picture(node, "Star", Emoji("⭐"), place + lift, layout::StarSize).GetNode();
        // Stars start hidden and are handed over in the order of StarPlaces, so the point can
        // switch them on one by one.
        star.SetActive(false);
        point->_stars.emplace_back(&star);
    }
    auto* button = node.AddBehaviour<platform::Button>();
    // The handler holds the point weakly because points are destroyed as the map's window moves; a
    // late call then finds nothing and returns.
    button->SetOnClick("LoadOnClick", [weak = Weak<map::MapPoint>(point)] {
        if (auto* p = weak.Get()) p->LoadOnClick();
    });
    // A refused tap takes its own way to the point, so an unreached level can react without
    // LoadOnClick being run.
    button->Refused().Subscribe(point, [weak = Weak<map::MapPoint>(point)] {
        if (auto* p = weak.Get()) p->Refuse();
    });
    button->SetTargetGraphic(image);
    button->SetInteractable(reached);
    return *point;
}

// The trail's dots between points first to end - 1 and the trees beside them, in place of the
// ones laid for the map's earlier window.
void BuildDecor(Node& map, int first, int end) {
    // Both children must exist under these names before the first call, because the lookups are
    // dereferenced directly. BuildMap creates them ahead of BuildPointsInView.
    Node& trail = *map.FindChild("Trail");
    Node& trees = *map.FindChild("Trees");
    // Clearing goes through the engine. A child already waiting to be destroyed can still be in
    // the list, so it is passed over instead of being destroyed twice.
    if (platform::Engine* engine = map.GetEngine())
        for (Node* decor : {&trail, &trees})
            for (const auto& child : decor->Children())
                if (!child->IsDestroyPending()) engine->Destroy(child.get());
    // Two dots per neighbouring pair, at about a third and two thirds of the way. With first 10
    // and end 15 there are four pairs and so eight dots; a window of one point or none gets no
    // dots.
    for (int i = first; i + 1 < end; ++i) {
        const Vec3 from = layout::PointPosition(i), to = layout::PointPosition(i + 1);
        for (float t : {0.33f, 0.67f})
            SceneKit::Panel(trail, "Dot", from + (to - from) * t, layout::PathDotSize, layout::PathDotColor,
                            layout::PathDotSize.x / 2);
    }
    static constexpr std::array<const char*, 3> Kinds{"🌲", "🌳", "🪨"};
    // Starts at the first index, counted from first, that leaves 1 when divided by 3: first 0 and
    // first 1 both give 1, first 2 gives 4. Tying a tree to its point's index and not to the
    // window's start keeps it in the same place when the window moves.
    for (int i = first + (4 - first % 3) % 3; i < end; i += 3) {
        // Beside the path, on the side it is not on.
        const Vec3 point = layout::PointPosition(i);
        // A point exactly on PathShiftX counts as being on the left, so its tree goes to the
        // right, at 350.
        const float x = point.x > layout::PathShiftX ? -450.0f : 350.0f;
        SceneKit::Picture(trees, "Tree", Emoji(Kinds[static_cast<std::size_t>(i) % Kinds.size()]),
                          {x, point.y + 30, 0}, {80, 80});
    }
}

// The map's content holds the trail, the trees, the points and the marker; of a long path only
// the window around the view is built (map::MapShower), from the path described here.
map::MapShower& BuildMap(platform::Scene& scene, const GameContent& content, int level) {
    Node& root = Root(scene, "Map", {}, layout::ScreenSize);
    auto* shower = root.AddBehaviour<map::MapShower>();
    Node& map = SceneKit::Child(root, "AllMap", {}, layout::ScreenSize);
    SceneKit::Child(map, "Trail");
    SceneKit::Child(map, "Trees");
    Node& marker = SceneKit::Child(map, "ToBattle");
    // The pulse sits on the pin, a child of the marker, so its scaling leaves the marker node that
    // the shower holds untouched.
    SceneKit::Picture(marker, "Pin", Emoji("⚔️"), layout::MarkerPinOffset, layout::MarkerPinSize)
        .GetNode()
        .AddBehaviour<shell::LoopScaler>(layout::MarkerPulseDelay, layout::MarkerPulseDuration, layout::MarkerPulseCoeff);
    shower->_allMapTransform = &map;
    shower->_toBattleButton = &marker;
    // The shower keeps a pointer into the content, and the buildPoint callback below a reference
    // to its levels, so the content must outlive this scene.
    shower->_allCardsSO = &content.Catalogue();
    map::MapPath& path = shower->_path;
    path.length = layout::PointsFor(level);
    path.place = [](int index) {
        const Vec3 place = layout::PointPosition(index);
        return Vec2{place.x, place.y};
    };
    path.viewReach = layout::ViewReachPoints;
    // The level is captured by value, so points built later, while scrolling, still go by the
    // level the scene was built for. With level 4, points 0 to 4 take taps and point 5 does not.
    path.buildPoint = [&levels = content.Levels(), level](Node& parent, int index) -> map::MapPoint& {
        return BuildPoint(parent, levels, index, index <= level);
    };
    path.buildDecor = BuildDecor;
    // Comes after the path and the node pointers are filled in, since the points are built from
    // them. The slider is still unset at this stage; BuildScroll assigns it.
    shower->BuildPointsInView();
    return *shower;
}

void BuildTopBar(platform::Scene& scene) {
    Node& bar = Root(scene, "TopBar");
    bar.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Top);
    SceneKit::Panel(bar, "Bar", layout::TopBarPosition, layout::TopBarSize, layout::BarColor, 0);
    SceneKit::Label(bar, "Title", "World map", layout::TitlePosition, layout::TitleSize, layout::TitleFontSize,
                    look::TitleColor);
}

// The slider stands upright beside the map, between two buttons that scroll it a page at a time.
void BuildScroll(platform::Scene& scene, map::MapShower& shower, int level) {
    Node& root = Root(scene, "Scroll");
    Node& sliderNode = SceneKit::Child(root, "Slider", layout::SliderPosition, layout::SliderSize);
    // SliderSize describes the slider lying down; after the quarter turn its x is the height on
    // screen.
    sliderNode.SetLocalRotation({0, 0, 90});
    auto* slider = sliderNode.AddBehaviour<platform::Slider>(0.0f, 1.0f, 0.0f);
    slider->SetFillColor({1, 0.78f, 0.2f, 1});
    slider->SetBackgroundColor({0.05f, 0.07f, 0.11f, 0.7f});
    shower._slider = slider;

    // A page in slider units: the slider's span runs from point 0 to the seventeenth point from
    // the end.
    const int spanPoints = layout::PointsFor(level) - map::MapShower::SliderSpanFromEnd;
    // Both counts are cast first, so the division keeps its fraction: if a page were 10 points, a
    // span of 40 would give 0.25. A path too short to have a span gets a step of 1, the whole
    // slider, which also avoids dividing by zero or stepping backwards.
    const float page = spanPoints > 0 ? static_cast<float>(layout::ScrollPagePoints) / static_cast<float>(spanPoints) : 1;
    // Makes one handler per direction: the caller binds the signed step, and the value is read at
    // click time, so clicks add to wherever the slider stands.
    auto scroll = [weak = Weak<platform::Slider>(slider)](float by) {
        return [weak, by] {
            if (platform::Slider* s = weak.Get()) s->SetValue(s->Value() + by);
        };
    };
    SceneKit::Button(root, "ScrollUp", "▲", layout::ScrollUpPosition, layout::ScrollButtonSize, look::ButtonColor,
                     "ScrollMapUp", scroll(page));
    SceneKit::Button(root, "ScrollDown", "▼", layout::ScrollDownPosition, layout::ScrollButtonSize,
                     look::ButtonColor, "ScrollMapDown", scroll(-page));
}

// A finder of a node that is there from the build on.
std::function<Node*()> Fixed(Node& node) {
    return [weak = Weak<Node>(&node)] { return weak.Get(); };
}

// Adds its two buttons to the caller's targets, so it has to run before those are handed to the
// tutorial.
void BuildButtons(platform::Scene& scene, const GameContent& content, TutorialTargets& targets) {
    Node& root = Root(scene, "Buttons");
    root.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Bottom);
    auto* changer = root.AddBehaviour<map::ScenesChanger>();
    changer->_allCardsSO = &content.Catalogue();
    SceneKit::Panel(root, "Bar", layout::BottomBarPosition, layout::BottomBarSize, layout::BarColor, 0);
    Weak<map::ScenesChanger> weak(changer);
    SceneKit::Button(root, "InventoryButton", "🎒 Heroes", layout::InventoryButtonPosition, look::ButtonSize,
                     layout::InventoryButtonColor, "LoadInventoryScene", [weak] {
                         if (auto* c = weak.Get()) c->LoadInventoryScene();
                     });
    auto& battle = SceneKit::Button(root, "BattleButton", "⚔️ Battle", layout::BattleButtonPosition, look::ButtonSize,
                                    look::ButtonColor, "LoadGameScene", [weak] {
                                        if (auto* c = weak.Get()) c->LoadGameScene();
                                    });
    changer->_battleButton = &battle;
    // The inventory button is looked up by name because no reference to it was kept; renaming it
    // means changing this lookup and the one below.
    for (Node* button : {root.FindChild("InventoryButton"), &battle.GetNode()})
        button->AddBehaviour<shell::EnableScaler>(layout::ButtonsScaleInDelay, layout::ButtonsScaleInDuration);
    targets["InventoryButton"] = Fixed(*root.FindChild("InventoryButton"));
    targets["BattleButton"] = Fixed(battle.GetNode());
}

}  // namespace

// Reads the saved level once and passes it down, so the path's length, the reachable points and
// the scroll step all agree. The calls are in drawing order, with the settings menu added after
// the map, the bars and the tutorial.
void BuildMapScene(platform::Scene& scene, const SceneContent& content) {
    // The map is laid out for the level the player stands at; the map shower reads the same
    // saved level again before its first frame to set the points' states.
    const int level = progress::SavedProgress(scene.GetEngine()).TotalLevel();
    ScenePieces::AddCameraFit(scene);
    BuildBackground(scene);
    map::MapShower& shower = BuildMap(scene, content.Game(), level);
    BuildTopBar(scene);
    BuildScroll(scene, shower, level);
    // Level 1's point, while the map's window holds it.
    TutorialTargets targets{{"FirstPoint", [weak = Weak<map::MapShower>(&shower)]() -> Node* {
                                 // Looked up afresh on each call, unlike the Fixed targets,
                                 // because this point's node can go and be built again as the
                                 // window moves. Callers must accept null.
                                 map::MapPoint* point = weak ? weak->PointOf(0) : nullptr;
                                 return point ? &point->GetNode() : nullptr;
                             }}};
    BuildButtons(scene, content.Game(), targets);
    ScenePieces::AddCoinsCounter(scene);
    ScenePieces::AddTutorial(scene, content.Tutorial(), targets);
    ScenePieces::AddSettingsMenu(scene, content);
}

}  // namespace scenes
