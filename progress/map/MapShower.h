#pragma once
// The level map: a vertical path of points, index i standing for level i. Before its first frame
// it reads the saved level number n: points 0 to n - 1 open with the stars won on them, point n is
// current and carries the to-battle marker, and the map scrolls up to it (ShowCurrentLevel: only
// when the point stands higher than 200, over 1 s after 0.5 s). Until that scroll has ended the
// slider follows the map; from then on the slider drives it, over a span measured from point 0
// to the seventeenth point from the end. A tap on a point stores its level and starts it.
//
// A level never starts without a card to play: with an empty saved deck the tapped level is still
// stored, but the inventory opens instead, where the deck is built.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
class Slider;
}  // namespace platform

namespace progress {

class MapPoint;

class MapShower : public platform::Behaviour {
    DECK_BEHAVIOUR(MapShower, platform::Behaviour)
public:
    // The current point scrolls into view only when it stands higher than this.
    static constexpr float ScrollAbove = 200;
    static constexpr double ScrollDelay = 0.5;
    static constexpr double ScrollDuration = 1;
    // The slider's span ends at this point counted from the end of the path.
    static constexpr int SliderSpanFromEnd = 17;

    MapShower() = default;

    // Scrolls the map to the current point, then hands the map to the slider.
    void ShowCurrentLevel();
    // Stores the point's level as the one to play and loads the level scene.
    void LoadLevelByClick(MapPoint& clickedPoint);

    bool CanMoveMap() const { return _canMoveMap; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    std::vector<platform::Weak<MapPoint>> _allPoints;
    platform::Weak<platform::Node> _toBattleButton;
    platform::Weak<platform::Node> _allMapTransform;
    platform::Weak<platform::Slider> _slider;

private:
    float PointY(int index) const;

    int _currentLevelNumber = 0;
    bool _canMoveMap = false;
};

}  // namespace progress
