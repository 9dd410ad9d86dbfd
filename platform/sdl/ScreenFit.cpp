/*
 * Fits the portrait screen into an output of another size and maps points back through that fit. A
 * window point is first scaled to output pixels; ScreenFit::Of then finds the scale and the bars,
 * and ScreenFit::ToScreen undoes both and flips y.
 */
#include "platform/sdl/ScreenFit.h"

#include <algorithm>

namespace platform::sdl {

ScreenFit ScreenFit::Of(Vec2 screen, int outputWidth, int outputHeight) {
    ScreenFit fit;
    fit.screen = screen;
    if (screen.x <= 0 || screen.y <= 0 || outputWidth <= 0 || outputHeight <= 0) {
        // Scale 0 marks a fit with no area, which ToScreen tests before it divides.
        fit.scale = 0;
        return fit;
    }
    // The renderer's fit: the largest scale that shows the whole screen, centred.
    fit.scale = std::min(outputWidth / screen.x, outputHeight / screen.y);
    // A 1920 x 1080 output gives scale 0.5625, a picture 607.5 wide and left = 656.25, top = 0.
    fit.left = (outputWidth - screen.x * fit.scale) / 2;
    fit.top = (outputHeight - screen.y * fit.scale) / 2;
    return fit;
}

std::optional<Vec2> ScreenFit::ToScreen(Vec2 outputPixel) const {
    if (scale <= 0) return std::nullopt;
    float x = (outputPixel.x - left) / scale;
    float yDown = (outputPixel.y - top) / scale;
    if (x < 0 || yDown < 0 || x > screen.x || yDown > screen.y) return std::nullopt;
    return Vec2{x, screen.y - yDown};
}

std::optional<Vec2> WindowGeometry::ToScreen(Vec2 windowPoint) const {
    if (windowWidth <= 0 || windowHeight <= 0) return std::nullopt;
    float toPixelsX = static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
    float toPixelsY = static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
    return ScreenFit::Of(screen, outputWidth, outputHeight).ToScreen({windowPoint.x * toPixelsX, windowPoint.y * toPixelsY});
}

}  // namespace platform::sdl
