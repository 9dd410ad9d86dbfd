#pragma once
// The stat choice after a level-up: the cards that levelled up in the battle queue here, and a
// choice window is shown above one card at a time (the last queued first). The choice (+1 armor
// or +1 damage, wired to the two buttons) goes to the card, which persists it; when the queue is
// empty the popup closes and releases the win window, which waits for it while it is open. A
// level-up announced (the gain is made) but not yet queued (its card shows it 0.8 s later) keeps
// the win window waiting too: the release comes only when the queue is empty and every announced
// level-up has been settled, so the window opens once, after the last choice.
// Each battle scene has its own popup; the first living one is the registered instance, and it
// alone listens to the cards' level-up announcements (for as long as it lives).
// The window is placed by world position while the popup's own node may still be at zero scale,
// so the scene keeps `_windowTransform` outside that node (a zero scale has no world placement).
// Choices a character still owes (a level-up recorded by the win window, or a choice the game
// stopped before, or that a scene left unmade) are offered again when its card appears, once for
// each owed choice not already queued. A level-up still owed from the previous level is shown about 1 s after the battle starts, while
// the start window may still be up: its choice window waits until the start window is tapped
// away (`_startWindow`), so that it never opens underneath it.
// Once the last choice is made the popup lets taps through at once (the panel groups on its own
// node and on `_windowTransform`, which the scene gives them): the reward still shows and the
// popup shrinks away over the next second, but the field takes the next move straight away.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
class Text;
}  // namespace platform

namespace battle {
class PlayerCard;
class StartWindow;
}  // namespace battle

namespace results {

class WinWindow;

class UpgradeStatsPopup : public platform::Behaviour {
    DECK_BEHAVIOUR(UpgradeStatsPopup, platform::Behaviour)
public:
    UpgradeStatsPopup() = default;

    static UpgradeStatsPopup* Instance();
    // The window's title for the hero whose choice it shows.
    static std::string TitleFor(const std::string& heroName);

    // Tells the win window that a popup is open, so that a win from now on waits for it.
    void UsePopup();
    // Queues a card for a choice; the first card of an empty queue opens the window.
    void AddToSequence(battle::PlayerCard* playerCard);
    void UpgradeArmor();
    void UpgradeDamage();

    int CurrentCardNumber() const { return _currentCardNumber; }
    battle::PlayerCard* CurrentCard() const { return _currentCard.Get(); }
    // A stat choice is queued or a level-up announced: a card's numbers may still change.
    bool ChoicesPending() const { return !_cardsSequence.empty() || _levelUpsComing > 0; }

    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Text> _rewardText;
    // Optional: the window's title, which names the hero whose choice it is ("Knight levels up!").
    platform::Weak<platform::Text> _titleText;
    platform::Weak<platform::Node> _windowTransform;
    platform::Weak<WinWindow> _winWindow;
    std::vector<platform::Weak<platform::Node>> _buttons;
    platform::Weak<battle::StartWindow> _startWindow;

private:
    // The choices queued for the card's character (by any of its cards).
    int QueuedChoices(const battle::PlayerCard& card) const;
    bool StartWindowIsUp() const;
    void ShowWindow();
    // Whether the dim and the window take taps (and their buttons work): only while a choice is shown.
    void SetTakesTaps(bool takes);
    void CloseAfterChoice();
    // An announced level-up was shown or will not come.
    void SettleLevelUp();
    // Lets the win window open, once nothing is queued and nothing more is announced.
    void ReleaseWhenDone();

    platform::Weak<battle::PlayerCard> _currentCard;
    int _currentCardNumber = -1;
    std::vector<platform::Weak<battle::PlayerCard>> _cardsSequence;
    // Level-ups announced by their cards and not yet settled (shown or dropped).
    int _levelUpsComing = 0;
};

}  // namespace results
