#pragma once
// The main camera: orthographic, looking down -z at the world. OrthographicSize is half the
// visible world height. The screen is the portrait surface in pixels (1080 x 1920 headless).
#include "platform/Math.h"

namespace platform {

class Camera {
public:
    Vec3 Position() const { return _position; }
    void SetPosition(Vec3 p) { _position = p; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float s) { _orthographicSize = s; }

    Vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vec2 s) { _screenSize = s; }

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
    Vec2 _screenSize{1080, 1920};
};

}  // namespace platform
