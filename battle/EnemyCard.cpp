/*
 * Scales an enemy's authored numbers when its object is created and keeps the health label in step
 * afterwards. The template must have filled the fields before OnCreated, which changes them in
 * place, so a second run would scale them again.
 */
#include "battle/EnemyCard.h"

#include <algorithm>
#include <string>

#include "battle/FieldCardGrowth.h"
#include "battle/FieldScaling.h"
#include "platform/ClampedMath.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"
#include "platform/ui/Text.h"

namespace battle {
namespace {

constexpr platform::Vec3 WinPunch{0.1f, 0.1f, 0.1f};
constexpr double WinPunchDuration = 1;
constexpr int WinPunchVibrato = 2;
constexpr float WinPunchElasticity = 1;
constexpr int WinPunchLoops = 4;

void Show(const platform::Weak<platform::Text>& label, int value) {
    if (auto* text = label.Get()) text->SetText(std::to_string(value));
}

}  // namespace

void EnemyCard::OnCreated() {
    if (!_isBoss) {
        // With 6 completed levels, a draw of 3 to 5 is added to health, and damage and armor are
        // multiplied by 1 + 6 / 3 = 3. With 0 levels the draw adds 0 and the factor is 1.
        const int t = CompletedLevelsForScaling(GetEngine());
        const GrowthDraw extraLives = ExtraValueDraw(t);
        _livesCount = platform::ClampedAdd(_livesCount, platform::Random::Range(extraLives.from, extraLives.to));
        _damage = platform::ClampedMul(_damage, EnemyStatFactor(t));
        _armor = platform::ClampedMul(_armor, EnemyStatFactor(t));
    }
    Show(_livesText, _livesCount);
    Show(_damageText, _damage);
    Show(_armorText, _armor);
}

void EnemyCard::TakeDamage(int damage) {
    // 3 health less 5 damage gives -2, held at 0. ResolveFight uses the same floor to decide
    // enemyDead, so the two must stay alike.
    _livesCount = std::max(platform::ClampedSub(_livesCount, damage), 0);
    Show(_livesText, _livesCount);
}

void EnemyCard::ShowWin() {
    GetEngine()
        .Tweens()
        .PunchScale(GetNode(), WinPunch, WinPunchDuration, WinPunchVibrato, WinPunchElasticity)
        .SetLoops(WinPunchLoops, platform::LoopType::Yoyo);
}

DECK_MEMBERS(EnemyCard,
    DECK_FIELD(_livesCount),
    DECK_FIELD(_damage),
    DECK_FIELD(_armor),
    DECK_FIELD(_exp),
    DECK_FIELD(_isBoss),
    DECK_SCENE_FIELD(_livesText),
    DECK_SCENE_FIELD(_damageText),
    DECK_SCENE_FIELD(_armorText),
    DECK_PROPERTY(LivesCount),
    DECK_PROPERTY(Damage),
    DECK_PROPERTY(Armor),
    DECK_PROPERTY(Exp))

}  // namespace battle
