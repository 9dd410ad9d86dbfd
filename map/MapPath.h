#pragma once
// The whole run of levels a long map can show, as the scene describes it: how many points there
// are, where each one stands, how the point of a level is built and how the decor beside a
// stretch of the path is laid. With it the map shower builds only the stretch of points around
// what the player sees (MapWindow) and moves it as the map scrolls, so a map of thousands of
// levels costs what a map of a hundred does.
#include <functional>

#include "platform/Math.h"

namespace platform {
class Node;
}  // namespace platform

namespace map {

class MapPoint;

struct MapPath {
    // Builds the point of level `index` as the last child of the map's content.
    using BuildPoint = std::function<MapPoint&(platform::Node& map, int index)>;
    // Lays the decor beside points `first` to `end - 1` (trail, trees) in place of the earlier one.
    using BuildDecor = std::function<void(platform::Node& map, int first, int end)>;

    int length = 0;  // points 0 to length - 1; point i is level i
    // The anchored position of point `index` on the map's content; y grows with the index.
    std::function<platform::Vec2(int index)> place;
    // How many points the view shows either side of the point at its centre, on the tallest screen.
    int viewReach = 0;
    BuildPoint buildPoint;
    BuildDecor buildDecor;

    bool IsSet() const { return length > 0 && place && buildPoint; }
};

}  // namespace map
