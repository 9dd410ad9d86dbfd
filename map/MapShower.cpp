#include "map/MapShower.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "battle/SavedDeckCards.h"
#include "feedback/Vibration.h"
#include "map/MapPoint.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Slider.h"
#include "progress/SavedProgress.h"
#include "shell/PlayEffect.h"
#include "shell/SceneNames.h"

namespace map {

using progress::SavedProgress;

void MapShower::Listen(MapPoint& point) {
    point.Clicked.Subscribe(this, [this](MapPoint& clicked) { LoadLevelByClick(clicked); });
}

void MapShower::OnEnabled() {
    _listening = true;
    for (auto& point : _allPoints)
        if (MapPoint* p = point.Get()) Listen(*p);
}

void MapShower::OnDisabled() {
    _listening = false;
    for (auto& point : _allPoints)
        if (MapPoint* p = point.Get()) p->Clicked.Unsubscribe(this);
}

void MapShower::OnFirstFrame() {
    SavedProgress progress(GetEngine());
    const int n = progress.TotalLevel();
    _currentLevelNumber = n;
    _progressShown = true;
    for (std::size_t i = 0; i < _allPoints.size(); ++i)
        if (MapPoint* point = _allPoints[i].Get())
            ShowProgress(*point, _firstPointLevel + static_cast<int>(i), progress, false);
    if (platform::Node* marker = _toBattleButton.Get()) {
        if (MapPoint* current = PointOf(n)) {
            marker->SetWorldPosition(current->GetNode().WorldPosition());
        } else if (_path.IsSet() && n >= 0 && n < _path.length) {
            // The current point is not built yet (the view starts far below it): the marker and
            // the points share the map's content, so the path's place is the point's.
            const platform::Vec2 place = _path.place(n);
            marker->SetLocalPosition({place.x, place.y, marker->LocalPosition().z});
        }
    }
    ShowCurrentLevel();
}

void MapShower::ShowProgress(MapPoint& point, int level, const SavedProgress& progress, bool atOnce) {
    if (level < _currentLevelNumber) {
        point.SetState(MapPointState::Open, atOnce);
        point.ActivateStars(progress.LevelStars(level));
    } else if (level == _currentLevelNumber) {
        point.SetState(MapPointState::Current, atOnce);
    }
}

MapPoint* MapShower::PointOf(int level) const {
    const int index = level - _firstPointLevel;
    if (index < 0 || index >= static_cast<int>(_allPoints.size())) return nullptr;
    return _allPoints[static_cast<std::size_t>(index)].Get();
}

int MapShower::PathLength() const {
    return _path.IsSet() ? _path.length : static_cast<int>(_allPoints.size());
}

float MapShower::PointY(int level) const {
    if (_path.IsSet()) return _path.place(level).y;
    const MapPoint* point = PointOf(level);
    const platform::Node* rect = point ? point->RectTransforma() : nullptr;
    return rect ? rect->AnchoredPosition().y : 0;
}

int MapShower::LevelNearest(float y) const {
    int low = 0, high = PathLength() - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (PointY(middle) < y) low = middle + 1;
        else high = middle;
    }
    if (low > 0 && y - PointY(low - 1) < PointY(low) - y) --low;
    return low;
}

void MapShower::BuildPointsInView() {
    platform::Node* map = _allMapTransform.Get();
    if (!_path.IsSet() || !map) return;
    const int length = _path.length;
    // The view's centre is the screen's: the content's y there is minus its scroll.
    const int centre = LevelNearest(-map->AnchoredPosition().y);
    const int reach = std::max(_path.viewReach, 0);
    const MapWindow built{_firstPointLevel, _firstPointLevel + static_cast<int>(_allPoints.size())};
    if (built.Size() > 0 && built.Holds(centre - reach, centre + reach, length)) return;
    MapWindow next = MapWindow::Around(centre, WindowPoints, length);
    if (built.Size() > 0 && (next.end <= built.first || next.first >= built.end))
        next = MapWindow::Around(centre, 2 * reach + 1, length);
    MoveWindow(next);
}

void MapShower::MoveWindow(MapWindow next) {
    platform::Node& map = *_allMapTransform.Get();
    const MapWindow built{_firstPointLevel, _firstPointLevel + static_cast<int>(_allPoints.size())};
    for (int level = built.first; level < built.end; ++level) {
        if (next.Contains(level)) continue;
        if (MapPoint* point = PointOf(level)) {
            point->Clicked.Unsubscribe(this);
            GetEngine().Destroy(&point->GetNode());
        }
    }
    const SavedProgress progress(GetEngine());
    std::vector<platform::Weak<MapPoint>> points;
    points.reserve(static_cast<std::size_t>(next.Size()));
    for (int level = next.first; level < next.end; ++level) {
        if (built.Contains(level)) {
            points.push_back(_allPoints[static_cast<std::size_t>(level - built.first)]);
            continue;
        }
        MapPoint& point = _path.buildPoint(map, level);
        // Built after the first frame, a point takes at once the look its neighbours have had.
        if (_progressShown) ShowProgress(point, level, progress, true);
        if (_listening) Listen(point);
        points.emplace_back(&point);
    }
    // The new points were built last: put the window back in path order, below the marker.
    constexpr std::size_t Last = std::numeric_limits<std::size_t>::max();
    for (auto& point : points)
        if (MapPoint* p = point.Get()) p->GetNode().SetSiblingIndex(Last);
    if (platform::Node* marker = _toBattleButton.Get(); marker && marker->Parent() == &map) marker->SetSiblingIndex(Last);
    _allPoints = std::move(points);
    _firstPointLevel = next.first;
    if (_path.buildDecor) _path.buildDecor(map, next.first, next.end);
}

void MapShower::ShowCurrentLevel() {
    platform::Node* map = _allMapTransform.Get();
    if (!map || _currentLevelNumber < 0 || _currentLevelNumber >= PathLength()) {
        _canMoveMap = true;
        return;
    }
    const float y = PointY(_currentLevelNumber);
    if (y <= ScrollAbove) {
        _canMoveMap = true;
        return;
    }
    platform::Weak<MapShower> self(this);
    GetEngine()
        .Tweens()
        .AnchoredMoveY(*map, -y, ScrollDuration)
        .SetDelay(ScrollDelay)
        .OnComplete([self] {
            MapShower* shower = self.Get();
            if (!shower) return;
            // The slider has read the map of the frame before; it takes the scroll's end.
            shower->SetSliderFromMap();
            shower->_canMoveMap = true;
        });
}

float MapShower::SliderSpan() const {
    const int count = PathLength();
    if (count == 0) return 0;
    // One span both ways: the slider that mirrors the opening scroll stands, when the scroll
    // ends, exactly where it keeps the map, so the map stays where the scroll left it. The span
    // reaches the current point at least (a path with fewer than seventeen points after it), or
    // the slider could not hold the place the scroll went to. A path shorter than the span's end
    // point has nothing to scroll.
    int spanEnd = count >= SliderSpanFromEnd ? count - SliderSpanFromEnd : 0;
    if (_currentLevelNumber < count) spanEnd = std::max(spanEnd, _currentLevelNumber);
    return PointY(0) - PointY(spanEnd);
}

void MapShower::SetSliderFromMap() {
    platform::Node* map = _allMapTransform.Get();
    platform::Slider* slider = _slider.Get();
    const float span = SliderSpan();
    if (map && slider && span != 0) slider->SetValue(map->AnchoredPosition().y / span);
}

void MapShower::OnFrame() {
    platform::Node* map = _allMapTransform.Get();
    platform::Slider* slider = _slider.Get();
    if (!map || !slider || PathLength() == 0) return;
    if (!_canMoveMap) return SetSliderFromMap();
    // + 0 turns the -0 of a slider at 0 into 0.
    map->SetAnchoredPosition({map->AnchoredPosition().x, slider->Value() * SliderSpan() + 0.0f});
}

// After the frame's tweens and the slider have moved the map, before it is drawn.
void MapShower::OnAfterFrame() { BuildPointsInView(); }

void MapShower::LoadLevelByClick(MapPoint& clickedPoint) {
    int index = -1;
    for (std::size_t i = 0; i < _allPoints.size(); ++i)
        if (_allPoints[i].Get() == &clickedPoint) index = _firstPointLevel + static_cast<int>(i);
    if (index < 0) return;
    platform::Log::Info(std::to_string(index));
    SavedProgress progress(GetEngine());
    {
        auto batch = progress.Batch();  // the two level counters never disagree
        progress.SetTotalLevel(index);
        progress.SetCurrentLevel(index);
    }
    shell::PlayEffect("Click");
    feedback::Vibration::VibrateTic(GetEngine().GetHaptics());
    const bool playable = battle::SavedDeckCards::HoldsPlayableCard(progress, _allCardsSO);
    GetEngine().LoadScene(playable ? shell::scene_names::Game : shell::scene_names::Inventory);
}

DECK_MEMBERS(MapShower,
    DECK_SCENE_FIELD(_allPoints),
    DECK_SCENE_FIELD(_toBattleButton),
    DECK_SCENE_FIELD(_allMapTransform),
    DECK_SCENE_FIELD(_slider),
    DECK_FIELD(_firstPointLevel),
    DECK_FIELD(_currentLevelNumber),
    DECK_FIELD(_canMoveMap))

}  // namespace map
