/*
 * Runs one showing of the collection track in two parts: ShowPopup settles and saves the result
 * through EarnShare, then tweens and the ShowPercentage routine play it out. `_countTo` and
 * `_cardGranted` carry that result from the first part to the second. The members for card number
 * and percentage therefore lag behind the save until the count-up ends, and a granted card
 * finishes in ShowWinCard.
 */
#include "results/CollectCardPopup.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "results/CollectionCard.h"
#include "shell/PlayEffect.h"

namespace results {

using platform::Node;

namespace {

// Rounds to the nearest whole number, so 37.6 reads "38 %".
std::string PercentageText(float percentage) {
    return fmt::format("{0} %", static_cast<int>(std::lround(percentage)));
}

}  // namespace

void CollectCardPopup::ShowPopup(float delay) {
    auto& engine = GetEngine();
    const progress::SavedProgress progress(engine);
    _currentCardNumber = progress.CollectionCardNumber(_currentCardNumber);
    _currentPercentage = progress.CollectionCardPercentage(_currentPercentage);
    shell::PlayEffect("CollectionCardProgress");
    SetButtonCaption(ContinueCaption);  // until this showing grants the card

    // A complete track shows nothing.
    if (_currentCardNumber < 0 || _currentCardNumber >= static_cast<int>(_collectionCardsPrefabs.size())) return;
    const CollectionCardTemplate* prefab = _collectionCardsPrefabs[static_cast<std::size_t>(_currentCardNumber)];
    // Leaving here comes before EarnShare, so a showing without a card earns nothing.
    if (!prefab) return;

    Node* copy = engine.Instantiate(*prefab, &GetNode());
    copy->SetLocalScale(0);  // hidden until it grows in
    _currentCard = copy->GetBehaviour<CollectionCard>();
    _filledImage = _currentCard ? _currentCard->FilledImage() : nullptr;
    ShowProgress();
    // Needs `_currentCard` set, since a full card is granted through it, and must come before the
    // count-up, which reads `_countTo` and `_cardGranted`.
    EarnShare();

    // Both objects may be gone when the tween completes. Without the popup nothing more happens;
    // without the card the percentage still counts.
    platform::Weak<CollectCardPopup> self(this);
    platform::Weak<Node> card(copy);
    engine.Tweens().Scale(GetNode(), 1, 0.5).SetDelay(delay).OnComplete([self, card] {
        CollectCardPopup* popup = self.Get();
        if (!popup) return;
        if (Node* shown = card.Get()) popup->GetEngine().Tweens().Scale(*shown, 1, 0.3).SetDelay(0.5);
        popup->StartRoutine(popup->ShowPercentage());
    });
}

void CollectCardPopup::EarnShare() {
    // The upper bound is excluded. Two gains reach at most 88 and three at least 105, which is why
    // the third showing fills a card that started at 0.
    const int gain = platform::Random::Range(35, 45);
    progress::SavedProgress progress(GetEngine());
    _countTo = _currentPercentage + static_cast<float>(gain);
    _cardGranted = _countTo >= 100;
    if (!_cardGranted) {
        progress.SetCollectionCardPercentage(_countTo);
        return;
    }
    _countTo = 100;  // the rest of the gain is dropped
    // The track moves on only together with the character it grants.
    auto batch = progress.Batch();
    // The batch lives to the end of the method, so both values and AddToInventory fall within it.
    // `_currentCardNumber` itself stays unchanged until ShowWinCard.
    progress.SetCollectionCardNumber(_currentCardNumber + 1);
    progress.SetCollectionCardPercentage(0);
    if (auto* card = _currentCard.Get()) card->AddToInventory();
}

// The first wait matches the card's 0.5 s delay, so counting starts as the card begins to grow.
// From 40 with a gain of 38 the label runs 41 to 78 in 38 steps, about 1.9 s.
platform::Routine CollectCardPopup::ShowPercentage() {
    co_await platform::WaitSeconds(0.5);
    for (;;) {
        if (!_cardGranted && _currentPercentage >= _countTo) break;
        _currentPercentage += 1;
        // A granted card leaves here before ShowProgress, because ShowWinCard writes the final
        // label itself.
        if (_cardGranted && _currentPercentage >= 100) {
            ShowWinCard();
            break;
        }
        ShowProgress();
        co_await platform::WaitSeconds(0.05);
    }
    if (Node* claim = _buttonClaim.Get()) GetEngine().Tweens().Scale(*claim, 1, 0.5);
}

void CollectCardPopup::ShowWinCard() {
    auto& engine = GetEngine();
    // Granted and saved when the showing began; the count has caught up with it.
    ++_currentCardNumber;
    // The percentage already belongs to the next card, so the label is written directly;
    // ShowProgress would show "0 %".
    _currentPercentage = 0;
    if (auto* text = _percentageText.Get()) text->SetText("100 %");
    SetButtonCaption(ClaimCaption);

    auto& tweens = engine.Tweens();
    if (auto* title = _titleText.Get()) {
        const CollectionCard* card = _currentCard.Get();
        const std::string name = card ? card->CharacterName() : std::string();
        // A card that is gone or has no name gets the general title.
        title->SetText(name.empty() ? "New hero!" : fmt::format("New hero: {0}!", name));
        tweens.PunchScale(title->GetNode(), platform::Vec3::Uniform(0.4f), 0.5, 4, 1);
    }
    if (Node* light = _lightImage.Get()) {
        // The delays keep these three apart, as they all change the same scale: growth until 0.5
        // s, the punch until 0.8 s, then the swing to 1.1 and back from 1.2 s.
        tweens.Scale(*light, 1, 0.5);
        tweens.PunchScale(*light, platform::Vec3::One(), 0.3, 10, 1).SetDelay(0.5);
        tweens.Scale(*light, 1.1f, 0.5).SetDelay(1.2).SetLoops(-1, platform::LoopType::Yoyo);
    }
    if (Node* claim = _buttonClaim.Get()) tweens.Scale(*claim, 1, 0.5).SetDelay(1);
}

void CollectCardPopup::ShowProgress() {
    // The image takes a fraction and the label a percentage: 37 gives 0.37 and "37 %".
    if (auto* fill = _filledImage.Get()) fill->SetFillAmount(_currentPercentage / 100);
    if (auto* text = _percentageText.Get()) text->SetText(PercentageText(_currentPercentage));
}

void CollectCardPopup::SetButtonCaption(const char* caption) {
    if (auto* text = _buttonClaimCaption.Get()) text->SetText(caption);
}

// Nothing is stored on closing, since EarnShare has already saved the share.
void CollectCardPopup::HidePopup() { GetEngine().Tweens().Scale(GetNode(), 0, 0.5); }

void CollectCardPopup::OnFrame() {
    if (!GetEngine().GetInput().KeyPressedThisFrame("W")) return;
    platform::Log::Info("WWWWWWWWWW");
    // This showing draws and saves a gain like any other; delay 0 only makes the popup grow at
    // once.
    ShowPopup(0);
}

DECK_MEMBERS(CollectCardPopup,
    DECK_SCENE_FIELD(_collectionCardsPrefabs),
    DECK_SCENE_FIELD(_lightImage),
    DECK_SCENE_FIELD(_percentageText),
    DECK_SCENE_FIELD(_buttonClaim),
    DECK_SCENE_FIELD(_buttonClaimCaption),
    DECK_SCENE_FIELD(_titleText),
    DECK_FIELD(_currentCard),
    DECK_FIELD(_filledImage),
    DECK_FIELD(_currentCardNumber),
    DECK_FIELD(_currentPercentage),
    DECK_FIELD(_countTo),
    DECK_FIELD(_cardGranted))

}  // namespace results
