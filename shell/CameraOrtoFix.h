#pragma once
// Fits the main camera to the screen's proportions: the visible width stays 2 x 950 x 0.5625
// world units on every screen, and the visible height follows the screen (a half-height of 950
// at 9:16 portrait, more on a taller phone). Done once before its first frame; the desktop
// window can change its shape while a scene runs, so the fit is made again whenever the screen
// size differs from the one it was made for.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {
class Members;
}  // namespace platform

namespace shell {

class CameraOrtoFix : public platform::Behaviour {
    DECK_BEHAVIOUR(CameraOrtoFix, platform::Behaviour)
public:
    static constexpr float PortraitHalfHeight = 950;
    static constexpr float PortraitAspect = 0.5625f;  // 9:16

    CameraOrtoFix() = default;

    // The orthographic size (half the visible height) for a screen of `width` x `height` pixels.
    static float OrthographicSizeFor(float width, float height);

    void OnFirstFrame() override;
    void OnFrame() override;
    void DescribeMembers(platform::Members& members) const override;

private:
    void Fit();

    platform::Vec2 _fittedScreen{0, 0};
};

}  // namespace shell
