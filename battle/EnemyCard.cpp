#include "platform/ClampedMath.h"
#include "battle/EnemyCard.h"

#include <algorithm>
#include <string>

#include "battle/FieldScaling.h"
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
        const int t = CompletedLevelsForScaling(GetEngine());
        _livesCount = platform::ClampedAdd(_livesCount, platform::Random::Range(t / 2, t));
        _damage = platform::ClampedMul(_damage, 1 + t / 3);
        _armor = platform::ClampedMul(_armor, 1 + t / 3);
    }
    Show(_livesText, _livesCount);
    Show(_damageText, _damage);
    Show(_armorText, _armor);
}

void EnemyCard::TakeDamage(int damage) {
    _livesCount = std::max(platform::ClampedSub(_livesCount, damage), 0);
    Show(_livesText, _livesCount);
}

void EnemyCard::ShowWin() {
    GetEngine()
        .Tweens()
        .PunchScale(GetNode(), WinPunch, WinPunchDuration, WinPunchVibrato, WinPunchElasticity)
        .SetLoops(WinPunchLoops, platform::LoopType::Yoyo);
}

void EnemyCard::DescribeMembers(platform::Members& m) const {
    Card::DescribeMembers(m);
    m.Field("_livesCount", _livesCount);
    m.Field("_damage", _damage);
    m.Field("_armor", _armor);
    m.Field("_exp", _exp);
    m.Field("_isBoss", _isBoss);
    m.Field("_livesText", _livesText);
    m.Field("_damageText", _damageText);
    m.Field("_armorText", _armorText);
    m.Field("LivesCount", LivesCount());
    m.Field("Damage", Damage());
    m.Field("Armor", Armor());
    m.Field("Exp", Exp());
}

}  // namespace battle
