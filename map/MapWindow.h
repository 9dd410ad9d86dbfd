#pragma once
// The stretch of a long map path that is built: points `first` to `end - 1`. It is placed around
// the point at the centre of the player's view and moved only when the view comes near its edge,
// so that a map scrolled a page at a time builds a new stretch every few pages, not every frame.
#include <algorithm>

namespace map {

struct MapWindow {
    int first = 0;
    int end = 0;  // one past the last point

    // `points` points centred on `centre`, shifted to stay on a path of `length` points (the
    // whole path when it is shorter).
    static constexpr MapWindow Around(int centre, int points, int length) {
        const int first = std::clamp(centre - points / 2, 0, std::max(0, length - points));
        return {first, std::min(length, first + points)};
    }
    // Whether every point from `from` to `to` (both included) is built; points off the path count
    // as held.
    constexpr bool Holds(int from, int to, int length) const {
        return std::max(from, 0) >= first && std::min(to, length - 1) < end;
    }
    constexpr bool Contains(int index) const { return index >= first && index < end; }
    constexpr int Size() const { return end - first; }

    friend constexpr bool operator==(const MapWindow&, const MapWindow&) = default;
};

}  // namespace map
