#pragma once
// Ends a level that can no longer change. Between moves (no move running, the start window gone,
// no stat choice queued or announced, the level not over), it asks battle/Stalemate.h whether any
// move can still change the field or the deck; when none can, it shows its notice for
// NoticeSeconds of game time, saying why, and then ends the level as lost (the lose window). It
// judges once per frame and acts once per level.
#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
class Text;
}  // namespace platform

namespace battle {
class CardsSequenceMover;
class FinishAction;
class GameDeck;
class PlayerCardMover;
class StartWindow;
}  // namespace battle

namespace results {

class UpgradeStatsPopup;

class StalemateEnd : public platform::Behaviour {
    DECK_BEHAVIOUR(StalemateEnd, platform::Behaviour)
public:
    static constexpr double NoticeSeconds = 2.5;
    static constexpr double NoticeGrowSeconds = 0.3;

    StalemateEnd() = default;

    void OnFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<battle::CardsSequenceMover> _field;
    platform::Weak<battle::GameDeck> _gameDeck;
    platform::Weak<battle::PlayerCardMover> _mover;
    platform::Weak<battle::FinishAction> _finishAction;
    platform::Weak<battle::StartWindow> _startWindow;
    platform::Weak<UpgradeStatsPopup> _upgradePopup;
    platform::Weak<platform::Node> _notice;  // hidden (zero scale) until it is needed
    // The lose window's line under its title: it says why this level was lost.
    platform::Weak<platform::Text> _loseReason;
    static constexpr const char* LoseReason = "Nothing could change any more";

private:
    // Whether the level is between moves with nothing left to settle.
    bool AtRest() const;
    bool NothingCanChange() const;
    void EndLevel();

    bool _isNoticed = false;
};

}  // namespace results
