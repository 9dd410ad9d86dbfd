#pragma once
// One level on the map, in path order. The map shower gives it its state: a passed point turns
// green (a boss point grey) and shows the stars won on it; the current point pulses, an ordinary
// one growing to 1.5 x and turning yellow, a boss one growing to 1.1 x in its own colours. A point
// not reached keeps the look the scene gives it. A tap on the point (LoadOnClick, bound by the
// scene) raises Clicked, which the map shower turns into a level start; a tap on a point not
// reached yet (its button switched off) only wiggles it (Refuse).
#include <vector>

#include "map/MapPointState.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Node;
}  // namespace platform

namespace map {

class MapPoint : public platform::Behaviour {
    DECK_BEHAVIOUR(MapPoint, platform::Behaviour)
public:
    static constexpr platform::Color CurrentColor{1, 0.92156863f, 0.015686275f, 1};
    static constexpr platform::Color OpenColor{0, 1, 0, 1};
    static constexpr platform::Color OpenBossColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr double ColorDuration = 0.5;
    // The current point's pulse: to this scale and back, endlessly, each way in this time.
    static constexpr float CurrentScale = 1.5f;
    static constexpr double CurrentPulse = 1;
    static constexpr float CurrentBossScale = 1.1f;
    static constexpr double CurrentBossPulse = 0.5;
    // A locked point's wiggle: a swing to each side by this many degrees, for this long.
    static constexpr float RefuseSwing = 10;
    static constexpr double RefuseDuration = 0.3;

    MapPoint() = default;

    // With `atOnce` the colour is set instead of tweened: a point built while the map is already
    // shown takes the look its neighbours have had since the map opened.
    void SetState(MapPointState state, bool atOnce = false);
    // Shows the first `count` stars of the list.
    void ActivateStars(int count);
    // Raises Clicked with this point.
    void LoadOnClick();
    // A tap on the point before its level is reached: it wiggles, so the tap is seen to land;
    // nothing is saved or logged. A tap while it wiggles adds nothing.
    void Refuse();

    // The point's rectangle on the map: its anchored y is the point's height.
    platform::Node* RectTransforma() const { return _rectTransform.Get(); }

    platform::Event<MapPoint&> Clicked;

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Image> _image;
    bool _isBoss = false;
    platform::Weak<platform::Node> _rectTransform;
    std::vector<platform::Weak<platform::Node>> _stars;

private:
    void TintTo(platform::Color color, bool atOnce);

    bool _refusing = false;
};

}  // namespace map
