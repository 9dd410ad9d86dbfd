#pragma once
// The window of a won level: rates the level with one to three stars (and saves them for the map),
// shows the coins gained, the deck with the experience each card earns, and after a pause the
// Next button; on every third level it opens the collection-card popup. While an upgrade popup is
// open the window waits: it opens once, right after both the win and the last upgrade choice.
//
// Timing of a win without an upgrade popup, from the level's end: the window grows from 1 s to
// 1.5 s; the stars grow from 2.5, 2.8 and 3.1 s with the star sound at 2.5 s; the deck cards from
// 1.8, 2.1 and 2.4 s; the Next button from 2 s (4 s on every third level).
#include <vector>

#include "battle/FinishType.h"
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
class Text;
}  // namespace platform

namespace battle {
class GameDeck;
}  // namespace battle

namespace results {

class CollectCardPopup;
class WinDeck;

class WinWindow : public platform::Behaviour, public battle::IFinishable {
    DECK_BEHAVIOUR(WinWindow, platform::Behaviour)
public:
    WinWindow() = default;

    void StartActionOnWin() override;
    void StartActionOnLose() override {}
    // The upgrade popup opened (true) or closed its last window (false).
    void CheckPopups(bool isOpen);
    // Lights the stars for a win with `count` cards alive, sets the rating word and saves it.
    void ActivateStars(int count);
    void PlayStarsSound();

    bool IsPopupOpened() const { return _isPopupOpened; }
    bool IsActivated() const { return _isActivated; }

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<WinDeck> _winDeck;
    platform::Weak<battle::GameDeck> _gameDeck;
    platform::Weak<CollectCardPopup> _collectCardPopup;
    platform::Weak<platform::Text> _rewardText;
    platform::Weak<platform::Text> _coinsText;
    platform::Weak<platform::Node> _buttonNext;
    std::vector<platform::Weak<platform::Node>> _stars;
    std::vector<platform::Weak<platform::Node>> _starsPositions;

private:
    void OpenWindow();

    bool _isPopupOpened = false;
    bool _isActivated = false;
    // The window has opened: it shows one win once, whatever the popup reports afterwards.
    bool _isOpened = false;
};

}  // namespace results
