#pragma once
// How a settings switch shows its state besides its picture: the face's colour, the icon bright
// or dimmed, and the word under the icon ("Music on" / "Music off"), so every switch reads the
// same way and an "on" never looks greyed out. The settings menu calls Show on each flip (and at start-up for a switch that
// is off); the scene builds the button in its "on" look.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Text;
}  // namespace platform

namespace shell {

class SwitchLook : public platform::Behaviour {
    DECK_BEHAVIOUR(SwitchLook, platform::Behaviour)
public:
    SwitchLook() = default;

    void Show(bool on);
    bool ShowsOn() const { return _on; }

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Image> _face;
    platform::Weak<platform::Image> _icon;
    float _offIconAlpha = 0.45f;
    platform::Weak<platform::Text> _caption;
    platform::Color _onFaceColor, _offFaceColor;
    platform::Color _onWordColor, _offWordColor;
    std::string _onWord, _offWord;

private:
    bool _on = true;
};

}  // namespace shell
