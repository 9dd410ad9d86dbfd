#include "feedback/DamageShower.h"

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/SingleInstance.h"
#include "platform/TweenManager.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace feedback {

using platform::Node;
using platform::Vec3;

namespace {

constexpr Vec3 HitOffset{0, -150, 0};
constexpr Vec3 BackOffset{0, 100, 0};
constexpr Vec3 DeathOffset{0, 0, -100};

bool HasZeroScale(const Node& node) {
    Vec3 s = node.WorldScale();
    return s.x == 0 || s.y == 0 || s.z == 0;
}

}  // namespace

DamageShower* DamageShower::Instance() { return platform::SingleInstance<DamageShower>::Get(); }

void DamageShower::OnCreated() {
    platform::SingleInstance<DamageShower>::RegisterFirstWins(this);
    if (auto* text = _takeDamageText.Get()) _numberPlace = text->GetNode().LocalPosition();
}

void DamageShower::OnAfterFrame() {
    // The carrier pops by its scale, which would also pull a number placed off its centre back
    // towards it: the number's place is divided by that scale, so that it grows and shrinks where
    // the scene put it instead of sliding over the card.
    auto* text = _takeDamageText.Get();
    if (!text || _numberPlace == Vec3{}) return;
    Node& label = text->GetNode();
    const Node* carrier = label.Parent();
    if (!carrier) return;
    const Vec3 scale = carrier->LocalScale();
    if (scale.x == 0 || scale.y == 0) return;
    const Vec3 place{_numberPlace.x / scale.x, _numberPlace.y / scale.y, _numberPlace.z};
    if (label.LocalPosition() != place) label.SetLocalPosition(place);
}

void DamageShower::ShowDamageHP(Node& cardTransform, int damage) {
    if (Node* number = _hpDamageTransform.Get()) {
        number->SetParent(&cardTransform);
        number->SetLocalPosition(HitOffset);
    }
    if (auto* fx = _takeDamageFX.Get()) {
        Node& fxNode = fx->GetNode();
        fxNode.SetParent(&cardTransform);
        fxNode.SetLocalPosition(HitOffset);
        fxNode.SetParent(nullptr);  // the effect stays where the card was hit
        fx->Play();
    }
    if (Node* number = _hpDamageTransform.Get()) {
        SetDamageText(*number, damage);
        PopUp(*number, 0.2, 0.6, 1, 0.5);
    }

    if (platform::Random::Range(0, 100) < 50) return;
    if (Node* back = _backTransform.Get()) back->SetWorldPosition(cardTransform.WorldPosition() + BackOffset);
    if (Node* backNumber = _hpBackDamageTransform.Get()) PopUp(*backNumber, 0.2, 0.5, 1, 0.5);
}

void DamageShower::ShowCritDamageHP(Vec3 position, int damage) {
    GetNode().SetWorldPosition(position);
    if (Node* crit = _critDamageTransform.Get()) {
        SetDamageText(*crit, damage);
        PopUp(*crit, 0.1, 0.7, 0, 0.3);  // shrinks from zero: gone at once after 0.7 s
    }

    if (platform::Random::Range(0, 100) < 50) return;
    if (Node* back = _backTransform.Get()) back->SetWorldPosition(position);
    if (Node* critBack = _critBackDamageTransform.Get()) PopUp(*critBack, 0.1, 0.7, 0, 0.3);
}

void DamageShower::ShowPlayerDeath(Node& cardTransform) { ShowDeath(_deathBlueFX.Get(), cardTransform); }

void DamageShower::ShowEnemyDeath(Node& cardTransform) { ShowDeath(_deathRedFX.Get(), cardTransform); }

void DamageShower::ShowDeath(platform::ParticleEffect* effect, Node& cardTransform) {
    if (!effect) return;
    effect->GetNode().SetWorldPosition(cardTransform.WorldPosition() + DeathOffset);
    effect->Play();
}

void DamageShower::SetDamageText(Node& carrier, int damage) {
    auto* text = _takeDamageText.Get();
    if (!text) return;
    text->SetText(fmt::format("-{0}", damage));
    Node& label = text->GetNode();
    // The carriers rest at zero scale, where a world scale cannot be carried over: the label then
    // keeps its own scale, so that it shows when its carrier grows. It takes its own place on
    // whichever carrier shows it (the scene puts it where the number reads best).
    Vec3 ownScale = label.LocalScale();
    bool keepOwnScale = HasZeroScale(carrier) || HasZeroScale(label);
    label.SetParent(&carrier);
    if (keepOwnScale) label.SetLocalScale(ownScale);
    label.SetLocalPosition(_numberPlace);
}

void DamageShower::PopUp(Node& node, double growTime, double shrinkDelay, float shrinkFrom, double shrinkTime) {
    auto& tweens = GetEngine().Tweens();
    // The shrink is made first: both tweens write their start value at once, and the number must
    // show zero until it grows.
    tweens.Scale(node, 0, shrinkTime).From(shrinkFrom).SetDelay(shrinkDelay);
    tweens.Scale(node, 1, growTime).From(0);
}

DECK_MEMBERS(DamageShower,
    DECK_SCENE_FIELD(_hpDamageTransform),
    DECK_SCENE_FIELD(_takeDamageText),
    DECK_SCENE_FIELD(_takeDamageFX),
    DECK_SCENE_FIELD(_deathBlueFX),
    DECK_SCENE_FIELD(_deathRedFX),
    DECK_SCENE_FIELD(_backTransform),
    DECK_SCENE_FIELD(_hpBackDamageTransform),
    DECK_SCENE_FIELD(_critDamageTransform),
    DECK_SCENE_FIELD(_critBackDamageTransform))

}  // namespace feedback
