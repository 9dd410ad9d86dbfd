/*
 * Paints the saved progress onto the level path, then ties the map to the slider in OnFrame.
 * `_canMoveMap` sets the direction: while false the slider is written from the map's position,
 * once true the map is written from the slider. OnFirstFrame has to store the level number before
 * it calls ShowCurrentLevel, which picks its scroll target from it. Taps arrive through the
 * points' Clicked events and end in a scene change.
 */
#include "progress/map/MapShower.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Slider.h"
#include "progress/SavedProgress.h"
#include "progress/map/MapPoint.h"
#include "results/feedback/Vibration.h"
#include "shell/PlayEffect.h"
#include "shell/SceneNames.h"

namespace progress {

// The lambda holds a raw `this`, and `this` is also the key OnDisabled unsubscribes with, so the
// two loops must cover the same points.
void MapShower::OnEnabled() {
    for (auto& point : _allPoints)
        if (MapPoint* p = point.Get()) p->Clicked.Subscribe(this, [this](MapPoint& clicked) { LoadLevelByClick(clicked); });
}

void MapShower::OnDisabled() {
    for (auto& point : _allPoints)
        if (MapPoint* p = point.Get()) p->Clicked.Unsubscribe(this);
}

void MapShower::OnFirstFrame() {
    SavedProgress progress(GetEngine());
    const int n = progress.TotalLevel();
    _currentLevelNumber = n;
    const int count = static_cast<int>(_allPoints.size());
    for (int i = 0; i < n && i < count; ++i) {
        if (MapPoint* point = _allPoints[i].Get()) {
            point->SetState(MapPointState::Open);
            point->ActivateStars(progress.LevelStars(i));
        }
    }
    // With n at or past the end of the path no point is current, and the marker stays where it
    // was.
    if (MapPoint* current = n < count ? _allPoints[n].Get() : nullptr) {
        current->SetState(MapPointState::Current);
        if (platform::Node* marker = _toBattleButton.Get()) marker->SetWorldPosition(current->GetNode().WorldPosition());
    }
    ShowCurrentLevel();
}

// A missing point or rect counts as height 0. The index is not checked here, so callers pass one
// inside the path.
float MapShower::PointY(int index) const {
    const MapPoint* point = _allPoints[index].Get();
    const platform::Node* rect = point ? point->RectTransforma() : nullptr;
    return rect ? rect->AnchoredPosition().y : 0;
}

void MapShower::ShowCurrentLevel() {
    platform::Node* map = _allMapTransform.Get();
    const int count = static_cast<int>(_allPoints.size());
    if (!map || _currentLevelNumber < 0 || _currentLevelNumber >= count) {
        _canMoveMap = true;
        return;
    }
    const float y = PointY(_currentLevelNumber);
    // Each early exit has to set `_canMoveMap`, or the slider would never get control of the map.
    if (y <= ScrollAbove) {
        _canMoveMap = true;
        return;
    }
    // The tween may finish after this object is gone; the weak reference then turns the callback
    // into nothing.
    platform::Weak<MapShower> self(this);
    GetEngine()
        .Tweens()
        .AnchoredMoveY(*map, -y, ScrollDuration)
        .SetDelay(ScrollDelay)
        .OnComplete([self] {
            if (MapShower* shower = self.Get()) shower->_canMoveMap = true;
        });
}

void MapShower::OnFrame() {
    platform::Node* map = _allMapTransform.Get();
    platform::Slider* slider = _slider.Get();
    const int count = static_cast<int>(_allPoints.size());
    if (!map || !slider || count == 0) return;
    const float first = PointY(0);
    if (!_canMoveMap) {
        // With point 0 at 100 and the last at 2100 the span is -2000, so a map at -500 puts the
        // slider at 0.25. A span of 0 is skipped to avoid the division.
        const float span = first - PointY(count - 1);
        if (span != 0) slider->SetValue(map->AnchoredPosition().y / span);
        return;
    }
    // A path shorter than the span's end point has nothing to scroll.
    const int spanEnd = count >= SliderSpanFromEnd ? count - SliderSpanFromEnd : 0;
    // + 0 turns the -0 of a slider at 0 into 0.
    map->SetAnchoredPosition({map->AnchoredPosition().x, slider->Value() * (first - PointY(spanEnd)) + 0.0f});
}

void MapShower::LoadLevelByClick(MapPoint& clickedPoint) {
    int index = -1;
    // Points are matched by address, and the position in the list is the level number; a point
    // outside the list is ignored.
    for (std::size_t i = 0; i < _allPoints.size(); ++i)
        if (_allPoints[i].Get() == &clickedPoint) index = static_cast<int>(i);
    if (index < 0) return;
    platform::Log::Info(std::to_string(index));
    SavedProgress progress(GetEngine());
    {
        auto batch = progress.Batch();  // the two level counters never disagree
        progress.SetTotalLevel(index);
        progress.SetCurrentLevel(index);
    }
    shell::PlayEffect("Click");
    results::Vibration::VibrateTic(GetEngine().GetHaptics());
    GetEngine().LoadScene(progress.DeckIsEmpty() ? shell::scenes::Inventory : shell::scenes::Game);
}

DECK_MEMBERS(MapShower,
    DECK_SCENE_FIELD(_allPoints),
    DECK_SCENE_FIELD(_toBattleButton),
    DECK_SCENE_FIELD(_allMapTransform),
    DECK_SCENE_FIELD(_slider),
    DECK_FIELD(_currentLevelNumber),
    DECK_FIELD(_canMoveMap))

}  // namespace progress
