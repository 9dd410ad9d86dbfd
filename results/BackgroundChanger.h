#pragma once
// Cycles a set of background images through a list of pictures: each ChangeBackground shows the
// next picture on every image, wrapping round at the end of the list. The scene starts on the
// picture at `_currentBackNumber` (0 unless the scene says otherwise), so the first change shows
// the one after it. The scene wires ChangeBackground to a control.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
}  // namespace platform

namespace results {

class BackgroundChanger : public platform::Behaviour {
    DECK_BEHAVIOUR(BackgroundChanger, platform::Behaviour)
public:
    BackgroundChanger() = default;

    void ChangeBackground();

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    std::vector<platform::Weak<platform::Image>> _backgrounds;
    std::vector<std::string> _backgroundSprites;
    int _currentBackNumber = 0;
};

}  // namespace results
