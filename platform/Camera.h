#pragma once
// The main camera: orthographic, looking down -z at the world. OrthographicSize is half the
// visible world height. The screen is the portrait surface the game draws, in pixels; the display
// is what shows it (the window's drawing area, a phone's screen, a screenshot's picture).
//
// The screen follows the display's shape: always 1080 pixels wide, as tall as the display's
// proportions make it (1080 x 2400 on a 9:20 phone), but never shorter than 9:16 (1080 x 1920).
// A display wider than 9:16 (a tablet, a landscape or square window) shows the 9:16 screen in its
// middle with bars at the sides, so the whole portrait layout stays in view. Headless, the display
// is 1080 x 1920 unless the runner is given another (--screen).
#include "platform/Math.h"

namespace platform {

class Camera {
public:
    Vec3 Position() const { return _position; }
    void SetPosition(Vec3 p) { _position = p; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float s) { _orthographicSize = s; }

    static constexpr Vec2 ReferenceScreen{1080, 1920};

    Vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vec2 s) { _screenSize = s; }
    Vec2 DisplaySize() const { return _displaySize; }
    // The display and, from its shape, the screen.
    void SetDisplaySize(Vec2 display) {
        _displaySize = display;
        _screenSize = ScreenFor(display);
    }
    // The screen the game draws on a display of this size.
    static Vec2 ScreenFor(Vec2 display) {
        if (display.x <= 0 || display.y <= 0) return ReferenceScreen;
        const float height = ReferenceScreen.x * display.y / display.x;
        return {ReferenceScreen.x, height > ReferenceScreen.y ? height : ReferenceScreen.y};
    }
    // Half the visible world height and width, and the world point at the screen's centre.
    Vec2 VisibleHalfSize() const {
        return {_screenSize.y > 0 ? _orthographicSize * _screenSize.x / _screenSize.y : 0, _orthographicSize};
    }

    // World point to screen pixels (origin bottom-left, y up; z is the distance from the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const {
        float unitsPerPixel = 2 * _orthographicSize / _screenSize.y;
        return {(world.x - _position.x) / unitsPerPixel + _screenSize.x / 2,
                (world.y - _position.y) / unitsPerPixel + _screenSize.y / 2, world.z - _position.z};
    }
    Vec3 ScreenToWorldPoint(Vec3 screen) const {
        float unitsPerPixel = 2 * _orthographicSize / _screenSize.y;
        return {(screen.x - _screenSize.x / 2) * unitsPerPixel + _position.x,
                (screen.y - _screenSize.y / 2) * unitsPerPixel + _position.y, screen.z + _position.z};
    }

private:
    Vec3 _position{0, 0, -1000};
    float _orthographicSize = 960;
    Vec2 _screenSize = ReferenceScreen;
    Vec2 _displaySize = ReferenceScreen;
};

}  // namespace platform
