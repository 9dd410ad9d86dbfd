/*
 * Shows a level point's state and answers taps on it. SetState pulses the node's scale, TintTo
 * changes the image's colour and Refuse swings the rotation, so the three can run side by side
 * without disturbing each other.
 */
#include "map/MapPoint.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"

namespace map {

void MapPoint::SetState(MapPointState state, bool atOnce) {
    auto& tweens = GetEngine().Tweens();
    switch (state) {
        // The pulse is a tween even with atOnce, which affects only the colour.
        case MapPointState::Current:
            if (_isBoss) {
                tweens.Scale(GetNode(), CurrentBossScale, CurrentBossPulse).SetLoops(-1, platform::LoopType::Yoyo);
            } else {
                tweens.Scale(GetNode(), CurrentScale, CurrentPulse).SetLoops(-1, platform::LoopType::Yoyo);
                TintTo(CurrentColor, atOnce);
            }
            break;
        case MapPointState::Open:
            TintTo(_isBoss ? OpenBossColor : OpenColor, atOnce);
            break;
        case MapPointState::None:
            break;
    }
}

void MapPoint::TintTo(platform::Color color, bool atOnce) {
    platform::Image* image = _image.Get();
    if (!image) return;
    if (atOnce) {
        image->SetColor(color);
        return;
    }
    // The callbacks hold the image weakly, because it can be destroyed before the 0.5 s tween
    // ends.
    platform::Weak<platform::Image> weak(image);
    GetEngine().Tweens().ColorTo(
        image->GetNode(), [weak] { return weak ? weak->GetColor() : platform::Color{}; },
        [weak](platform::Color c) {
            if (weak) weak->SetColor(c);
        },
        color, ColorDuration);
}

void MapPoint::ActivateStars(int count) {
    // A count above the list's size is cut: 5 with 3 stars lights 3. Stars are only switched on,
    // so a lower count later hides none.
    for (int i = 0; i < count && i < static_cast<int>(_stars.size()); ++i)
        if (platform::Node* star = _stars[i].Get()) star->SetActive(true);
}

void MapPoint::LoadOnClick() { Clicked.Raise(*this); }

void MapPoint::Refuse() {
    // One swing at a time; the flag is cleared when the tween completes.
    if (_refusing) return;
    _refusing = true;
    platform::Weak<MapPoint> self(this);
    // The rotation only: the point's place belongs to the map, its scale to the current-point pulse.
    GetEngine().Tweens().PunchRotation(GetNode(), {0, 0, RefuseSwing}, RefuseDuration, 10, 1).OnComplete([self] {
        if (MapPoint* point = self.Get()) point->_refusing = false;
    });
}

DECK_MEMBERS(MapPoint,
    DECK_SCENE_FIELD(_image),
    DECK_FIELD(_isBoss),
    DECK_SCENE_FIELD(_rectTransform),
    DECK_PROPERTY(RectTransforma),
    DECK_SCENE_FIELD(_stars))

}  // namespace map
