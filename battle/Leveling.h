#pragma once
// How characters level up, with no record behind it: the experience needed to pass a level, what
// a gain of experience does to level and experience, and the fill of a card's experience bar.
// CharacterDataSO keeps the numbers; PlayerCard and the win window's deck row show them.
#include "platform/ClampedMath.h"

namespace battle {

// The experience that passes level `level`: the character's experience step times the level.
// Held at the int limit rather than wrapping, whatever the stored level and authored step.
constexpr int LevelUpThreshold(int level, int experienceStep) { return platform::ClampedMul(experienceStep, level); }

// Whether `experience` gathered at `level` is enough to pass it.
constexpr bool ReachesLevelUp(int experience, int level, int experienceStep) {
    return experience >= LevelUpThreshold(level, experienceStep);
}

struct LevelProgress {
    int level = 1;
    int experience = 0;
};

// A gain of experience: at most one level, however large the gain; the rest stays as experience,
// even when it reaches the next threshold.
constexpr LevelProgress AfterExperienceGain(LevelProgress before, int gain, int experienceStep) {
    LevelProgress after{before.level, platform::ClampedAdd(before.experience, gain)};
    const int threshold = LevelUpThreshold(before.level, experienceStep);
    if (after.experience >= threshold) {
        after.experience -= threshold;
        after.level = platform::ClampedAdd(after.level, 1);
    }
    return after;
}

// The experience bar's fill: the experience gathered over what passes the present level.
constexpr float ExperienceBarFill(int experience, int level, int experienceStep) {
    return static_cast<float>(experience) / static_cast<float>(LevelUpThreshold(level, experienceStep));
}

}  // namespace battle
