#pragma once
// The collection track's popup, opened by the win window on every third level: it shows the card
// being filled with its progress and counts the percentage up by a gain of 35 to 44 (one percent
// every 0.05 s); when the card reaches 100 % its character joins the inventory and the track
// moves on. Card number and progress are persisted ("CollectionCardNumber_",
// "CollectionCardPercentage_"), so a card fills in exactly three showings. A complete track only
// plays the sound. The key W runs a full showing at once (a shortcut for testing the track).
//
// The win's share is earned, and saved, the moment the showing starts (ShowPopup): the gain is
// drawn then, and a card it fills is granted then, with the track moved on. The count-up that
// follows only shows it, so a player who leaves the battle while the percentage counts keeps it.
// `_currentPercentage` is the shown progress: it counts up with the label and ends at the saved
// value (0 once the card is granted).
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Node;
class Text;
}  // namespace platform

namespace results {

class CollectionCard;
class CollectionCardTemplate;

class CollectCardPopup : public platform::Behaviour {
    DECK_BEHAVIOUR(CollectCardPopup, platform::Behaviour)
public:
    CollectCardPopup() = default;

    static constexpr const char* ContinueCaption = "Continue";
    static constexpr const char* ClaimCaption = "Claim";

    // Loads the progress and shows the current card of the track after `delay` seconds.
    void ShowPopup(float delay);
    // Shrinks the popup away; wired to a control in the scene.
    void HidePopup();

    int CurrentCardNumber() const { return _currentCardNumber; }
    float CurrentPercentage() const { return _currentPercentage; }
    CollectionCard* CurrentCard() const { return _currentCard.Get(); }

    void OnFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    std::vector<const CollectionCardTemplate*> _collectionCardsPrefabs;
    platform::Weak<platform::Node> _lightImage;
    platform::Weak<platform::Text> _percentageText;
    platform::Weak<platform::Node> _buttonClaim;
    // The button's word, set before the button shows: "Claim" when the showing grants the card,
    // "Continue" when it only fills it (the button then just closes the popup).
    platform::Weak<platform::Text> _buttonClaimCaption;
    // The popup's title: when the card is won it names the new hero and pops, the moment the
    // count reaches 100 %.
    platform::Weak<platform::Text> _titleText;

private:
    // Draws the gain, saves the progress it makes and, when it fills the card, grants the card
    // and moves the track on.
    void EarnShare();
    platform::Routine ShowPercentage();
    void ShowWinCard();
    void ShowProgress();
    void SetButtonCaption(const char* caption);

    platform::Weak<CollectionCard> _currentCard;
    platform::Weak<platform::Image> _filledImage;
    int _currentCardNumber = 0;
    float _currentPercentage = 0;
    // What the count-up shows: the percentage it ends at (100 when the card was granted).
    float _countTo = 0;
    bool _cardGranted = false;
};

}  // namespace results
