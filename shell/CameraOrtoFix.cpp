/*
 * Keeps the camera's visible width constant by deriving its half-height from the screen's shape,
 * and remembers the size last fitted so that an unchanged screen needs no new fit.
 */
#include "shell/CameraOrtoFix.h"

#include "platform/Engine.h"
#include "platform/Members.h"

namespace shell {

float CameraOrtoFix::OrthographicSizeFor(float width, float height) {
    if (width <= 0 || height <= 0) return PortraitHalfHeight;
    // 1080 x 2400 gives 950 / 0.45 * 0.5625 = 1187.5; 1080 x 1920 gives 950.
    return PortraitHalfHeight / (width / height) * PortraitAspect;
}

void CameraOrtoFix::Fit() {
    platform::Camera& camera = GetEngine().MainCamera();
    _fittedScreen = camera.ScreenSize();
    camera.SetOrthographicSize(OrthographicSizeFor(_fittedScreen.x, _fittedScreen.y));
}

void CameraOrtoFix::OnFirstFrame() { Fit(); }

void CameraOrtoFix::OnFrame() {
    const platform::Vec2 screen = GetEngine().MainCamera().ScreenSize();
    if (screen.x != _fittedScreen.x || screen.y != _fittedScreen.y) Fit();
}

DECK_MEMBERS(CameraOrtoFix,
    DECK_SHOWN(orthographicSize, self.GetEngine().MainCamera().OrthographicSize()),
    DECK_SHOWN(screen, self.GetEngine().MainCamera().ScreenSize()))

}  // namespace shell
