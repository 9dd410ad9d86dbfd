#pragma once
// The arithmetic of one fight between a player card and an enemy, with no card behind it: the
// damage both ways, what a skill that fired does to it, who is left standing, and the healing
// after the card's return. PlayerCardMover::FightCards animates what this computes.
//
// Armor is subtracted from the damage that lands, never below 0; a skill that fires multiplies
// the damage dealt by its damage factor and the damage taken by its defense factor (0 cancels
// it). An enemy whose health drops to 0 is dead (its health never goes below 0); a player card is
// dead at 0 health or below.
#include <algorithm>
#include <optional>

#include "platform/ClampedMath.h"

namespace battle {

// One side of a fight as it stands before the blows.
struct FighterStats {
    int health = 0;
    int damage = 0;
    int armor = 0;
};

// The factors of the skill that fired in a fight.
struct FiredSkill {
    int coeffDamage = 1;
    int coeffDefense = 1;
};

struct FightOutcome {
    int damageToEnemy = 0;
    int damageToPlayer = 0;
    bool enemyDead = false;
    bool playerDead = false;
};

constexpr FightOutcome ResolveFight(FighterStats player, FighterStats enemy,
                                    std::optional<FiredSkill> skill = std::nullopt) {
    FightOutcome outcome;
    // Every step is held at the int limits: stored and authored numbers may sit near them.
    outcome.damageToEnemy = std::max(0, platform::ClampedSub(player.damage, enemy.armor));
    outcome.damageToPlayer = std::max(0, platform::ClampedSub(enemy.damage, player.armor));
    if (skill) {
        outcome.damageToEnemy = platform::ClampedMul(outcome.damageToEnemy, skill->coeffDamage);
        outcome.damageToPlayer = platform::ClampedMul(outcome.damageToPlayer, skill->coeffDefense);
    }
    outcome.enemyDead = std::max(platform::ClampedSub(enemy.health, outcome.damageToEnemy), 0) == 0;
    outcome.playerDead = platform::ClampedSub(player.health, outcome.damageToPlayer) <= 0;
    return outcome;
}

// What a card whose skill fired heals once it is back: its remaining health times the skill's
// regeneration factor (the card caps it at its maximum health).
constexpr int SkillHealing(int remainingHealth, int coeffRegen) { return platform::ClampedMul(remainingHealth, coeffRegen); }

}  // namespace battle
