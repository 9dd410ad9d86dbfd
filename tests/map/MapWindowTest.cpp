// Where the map's window of built points goes on a path, and when it holds what the view shows.
#include "map/MapWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace map {

namespace {

TEST(MapWindow, IsCentredOnTheViewAndShiftedToStayOnThePath) {
    struct Case {
        int centre, points, length;
        MapWindow expected;
    };
    for (const Case& c : std::vector<Case>{
             {5000, 90, 15030, {4955, 5045}},
             {7, 90, 15030, {0, 90}},         // the bottom of the path
             {15025, 90, 15030, {14940, 15030}},  // the top
             {40, 90, 90, {0, 90}},           // a path no longer than the window: all of it
             {10, 90, 30, {0, 30}},
             {5000, 35, 15030, {4983, 5018}},  // a jump: only what the view shows
         }) {
        EXPECT_EQ(MapWindow::Around(c.centre, c.points, c.length), c.expected)
            << c.centre << " of " << c.length;
    }
}

TEST(MapWindow, HoldsARangeOnlyWhenEveryPointOfItOnThePathIsBuilt) {
    const MapWindow window{100, 190};
    struct Case {
        int from, to, length;
        bool held;
    };
    for (const Case& c : std::vector<Case>{{100, 189, 1000, true},
                                           {99, 150, 1000, false},
                                           {150, 190, 1000, false},
                                           {170, 220, 190, true},   // past the path's end
                                           {-20, 10, 1000, false}}) {
        EXPECT_EQ(window.Holds(c.from, c.to, c.length), c.held) << c.from << ".." << c.to;
    }
    EXPECT_TRUE((MapWindow{0, 30}.Holds(-17, 17, 30)));
}

}  // namespace
}  // namespace map
