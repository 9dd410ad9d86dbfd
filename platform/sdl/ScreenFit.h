#pragma once
// How the screen (1080 x 1920, portrait) sits in a window: the renderer scales it to fit the
// window's output, centred, with bars beside it (platform/sdl/Renderer.h); input reads window
// points back through the same fit. No SDL here, so the window's interface stays free of it.
#include <optional>

#include "platform/Math.h"

namespace platform::sdl {

// Where the screen lies in the renderer's output.
struct ScreenFit {
    Vec2 screen{1080, 1920};  // the screen's size in screen pixels
    float scale = 1;          // output pixels per screen pixel
    float left = 0, top = 0;  // the screen's top-left corner, in output pixels

    static ScreenFit Of(Vec2 screen, int outputWidth, int outputHeight);
    // An output pixel (x right, y down from the top-left) as a screen point (origin bottom-left,
    // y up); empty on the bars.
    std::optional<Vec2> ToScreen(Vec2 outputPixel) const;
};

// The sizes a window's events are read against.
struct WindowGeometry {
    int windowWidth = 0, windowHeight = 0;  // window points: mouse events count in them
    int outputWidth = 0, outputHeight = 0;  // renderer pixels (more than points on dense displays)
    Vec2 screen{1080, 1920};

    // A window point as a screen point; empty on the bars.
    std::optional<Vec2> ToScreen(Vec2 windowPoint) const;
};

}  // namespace platform::sdl
