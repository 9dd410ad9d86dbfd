#pragma once
// The dim behind a window that grows from nothing: the window's node scales, but the dim, a
// child of it, keeps the full size of the screen and fades in with the window's scale instead of
// growing out of its middle. Every frame after the tweens it undoes its parents' scale and sets
// its image's alpha to its own alpha times that scale (at most 1). While the window is at zero
// scale the whole window, the dim included, draws nothing and catches no tap.
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {

class Image;

class FadingBackdrop : public Behaviour {
    DECK_BEHAVIOUR(FadingBackdrop, Behaviour)
public:
    FadingBackdrop() = default;
    // `image` sits on this behaviour's node; `fullAlpha` is its alpha once the window is grown.
    FadingBackdrop(Image* image, float fullAlpha) : _image(image), _fullAlpha(fullAlpha) {}

    void OnAfterFrame() override;
    void DescribeMembers(Members& members) const override;

private:
    Weak<Image> _image;
    float _fullAlpha = 1;
};

}  // namespace platform
