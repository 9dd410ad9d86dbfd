#pragma once
// The battle's hit displays: the floating damage number under a card that was hit (with its hit
// effect and, half of the time, a back display), the critical-hit number, and the death bursts of
// player and enemy cards. Every field is scene data; the operations are fire-and-forget and keep
// no state between calls: each call sets texts, placements and scales afresh, and tweens of an
// earlier call go on acting on the same nodes until they end.
//
// Lifetime: each battle scene owns its own DamageShower, which is NOT marked to survive scene
// changes. The display nodes are moved under the cards of the battle scene and stay there, so a
// persistent shower would be left holding nodes under destroyed cards after the next scene load.
// The first living instance is the registered one; a new battle scene's shower registers once the
// previous scene (and with it the previous shower) is gone.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class Node;
class ParticleEffect;
class Text;
}  // namespace platform

namespace feedback {

class DamageShower : public platform::Behaviour {
    DECK_BEHAVIOUR(DamageShower, platform::Behaviour)
public:
    DamageShower() = default;

    static DamageShower* Instance();

    // "-{0}" below the card, riding with it; the hit effect stays where the card was hit.
    void ShowDamageHP(platform::Node& cardTransform, int damage);
    // The critical number at a world position; it vanishes at once 0.7 s after the call.
    void ShowCritDamageHP(platform::Vec3 position, int damage);
    void ShowPlayerDeath(platform::Node& cardTransform);
    void ShowEnemyDeath(platform::Node& cardTransform);

    void OnCreated() override;
    // Keeps the number at its place beside the card while its carrier grows and shrinks.
    void OnAfterFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<platform::Node> _hpDamageTransform;
    platform::Weak<platform::Text> _takeDamageText;
    platform::Weak<platform::ParticleEffect> _takeDamageFX;
    platform::Weak<platform::ParticleEffect> _deathBlueFX;
    platform::Weak<platform::ParticleEffect> _deathRedFX;
    platform::Weak<platform::Node> _backTransform;
    platform::Weak<platform::Node> _hpBackDamageTransform;
    platform::Weak<platform::Node> _critDamageTransform;
    platform::Weak<platform::Node> _critBackDamageTransform;

private:
    // The number's place on its carrier as the scene set it (at the carrier's full size).
    platform::Vec3 _numberPlace{};
    // Sets the shared label to "-{0}" and moves it under `carrier`.
    void SetDamageText(platform::Node& carrier, int damage);
    // Pops `node` from zero to one over `growTime`, then shrinks it after `shrinkDelay`.
    void PopUp(platform::Node& node, double growTime, double shrinkDelay, float shrinkFrom, double shrinkTime);
    void ShowDeath(platform::ParticleEffect* effect, platform::Node& cardTransform);
};

}  // namespace feedback
