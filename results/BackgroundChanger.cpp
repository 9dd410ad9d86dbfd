/*
 * Steps an index through the picture names and sets the chosen one on each image that still
 * exists.
 */
#include "results/BackgroundChanger.h"

#include "platform/Members.h"
#include "platform/ui/Image.h"

namespace results {

void BackgroundChanger::ChangeBackground() {
    ++_currentBackNumber;
    // With three pictures, 2 becomes 3 and then 0; an empty list also leaves 0.
    if (_currentBackNumber >= static_cast<int>(_backgroundSprites.size())) _currentBackNumber = 0;
    if (_backgroundSprites.empty()) return;  // nothing to show
    for (auto& background : _backgrounds)
        if (platform::Image* image = background.Get()) image->SetPicture(_backgroundSprites[_currentBackNumber]);
}

DECK_MEMBERS(BackgroundChanger,
    DECK_SCENE_FIELD(_backgrounds),
    DECK_SCENE_FIELD(_backgroundSprites),
    DECK_FIELD(_currentBackNumber))

}  // namespace results
