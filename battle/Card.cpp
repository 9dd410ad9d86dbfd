/*
 * Ends a field card's time in play. A cover starts the pop and raises the event in the same call,
 * so listeners run before the animation is over. Greying and leaving play are separate steps,
 * which lets the field apply both to passed cards and only the second to the covered one.
 */
#include "battle/Card.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"

namespace battle {
namespace {

constexpr platform::Vec3 CoverPunch{0.1f, 0.1f, 0.1f};
constexpr double CoverPunchDuration = 0.3;
constexpr int CoverPunchVibrato = 1;
constexpr float CoverPunchElasticity = 1;
constexpr double CoverShrinkDuration = 0.2;

}  // namespace

void Card::CoverByPlayerCard() {
    auto& tweens = GetEngine().Tweens();
    platform::Node& node = GetNode();
    // The node may be gone when the punch completes; the weak handle then skips the shrink.
    platform::Weak<platform::Node> weakNode(&node);
    tweens.PunchScale(node, CoverPunch, CoverPunchDuration, CoverPunchVibrato, CoverPunchElasticity)
        .OnComplete([weakNode, &tweens] {
            if (auto* n = weakNode.Get()) tweens.Scale(*n, 0.0f, CoverShrinkDuration);
        });
    // The field advances now, while the card still pops.
    CoveredByPlayerCard.Raise(this);
}

void Card::Deactivate() {
    if (auto* image = _mainImage.Get()) image->SetColor(GreyColor);
}

void Card::LeavePlay() {
    _hasLeftPlay = true;
    IsActive = false;
    GetNode().SetCatchesTaps(false);
}

DECK_MEMBERS(Card,
    DECK_SCENE_FIELD(_mainImage),
    DECK_PROPERTY(IsActive),
    DECK_PROPERTY(HasLeftPlay),
    DECK_EVENT(CoveredByPlayerCard))

}  // namespace battle
