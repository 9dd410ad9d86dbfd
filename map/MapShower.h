#pragma once
// The level map: a vertical path of points, point i standing for level i. Before its first frame
// it reads the saved level number n: points 0 to n - 1 open with the stars won on them, point n is
// current and carries the to-battle marker, and the map scrolls up to it (ShowCurrentLevel: only
// when the point stands higher than 200, over 1 s after 0.5 s). Until that scroll has ended the
// slider follows the map; from then on the slider drives it. Both ways the slider spans the map
// from point 0 to the seventeenth point from the end (or to the current point, should that lie
// further), so the map stays where the opening scroll ends. A tap on a point stores its level and starts it.
//
// A long path is not built whole. Given a MapPath (the scene's description of every point), the
// map keeps only a window of at most WindowPoints points built around the point at the centre of
// the view, with `_firstPointLevel` the level of `_allPoints[0]`, and moves the window after every
// frame in which the view came near its edge: the points that leave are destroyed, the ones that
// come in are built with the look their progress gives them at once (the first window takes it
// with the colour tweens, as a whole map would). A jump past the whole window (the opening scroll
// of a far level, a slider set at once) builds only what the view shows; the full window follows
// when the view next moves. The slider, the scroll and the taps read positions from the path, so
// they behave as on a map that had every point.
//
// Without a MapPath, `_allPoints` is the whole path, as the scene set it.
//
// A level never starts without a card to play: with no saved deck card that the card catalogue
// (`_allCardsSO`) knows, the tapped level is still stored, but the inventory opens instead, where
// the deck is built.
#include <vector>

#include "map/MapPath.h"
#include "map/MapPointState.h"
#include "map/MapWindow.h"
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
class Slider;
}  // namespace platform

namespace battle {
class AllCardsSO;
}  // namespace battle

namespace progress {
class SavedProgress;
}  // namespace progress

namespace map {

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
    // The most points a long path has built at once: about four screens, so a page button moves
    // the window every third or fourth press.
    static constexpr int WindowPoints = 90;

    MapShower() = default;

    // Scrolls the map to the current point, then hands the map to the slider.
    void ShowCurrentLevel();
    // Stores the point's level as the one to play and loads the level scene.
    void LoadLevelByClick(MapPoint& clickedPoint);

    bool CanMoveMap() const { return _canMoveMap; }
    // The built point of `level`, or nullptr when the window does not hold it.
    MapPoint* PointOf(int level) const;
    // Builds what the view shows at the map's present scroll, with the window around it, when
    // the window does not hold it yet (the scene builder calls it for the first window; the map
    // calls it after every frame). Nothing to do without a MapPath.
    void BuildPointsInView();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    std::vector<platform::Weak<MapPoint>> _allPoints;
    platform::Weak<platform::Node> _toBattleButton;
    platform::Weak<platform::Node> _allMapTransform;
    platform::Weak<platform::Slider> _slider;
    MapPath _path;
    const battle::AllCardsSO* _allCardsSO = nullptr;

    // The level of _allPoints[0]: 0 unless a long path's window starts further on.
    int _firstPointLevel = 0;

private:
    int PathLength() const;
    // The map's travel over the slider's range: from point 0 to the span's end point.
    float SliderSpan() const;
    // The slider stands where the map is, as its share of the span.
    void SetSliderFromMap();
    float PointY(int level) const;
    // The point whose height is nearest to `y` (the path climbs with the index).
    int LevelNearest(float y) const;
    void MoveWindow(MapWindow window);
    // The state the saved progress gives the point of `level`: open with its stars before the
    // current level, current at it.
    void ShowProgress(MapPoint& point, int level, const progress::SavedProgress& progress, bool atOnce);
    void Listen(MapPoint& point);

    int _currentLevelNumber = 0;
    bool _canMoveMap = false;
    bool _progressShown = false;  // the first frame has given the points their states
    bool _listening = false;      // between OnEnabled and OnDisabled
};

}  // namespace map
