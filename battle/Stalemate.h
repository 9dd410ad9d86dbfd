#pragma once
// When a level can no longer change, with no card behind it: every living hero's fight with every
// playable enemy of the front row lands no blow either way (armor swallows both), and no pick-up
// (bonus or coins) is left in that row. Then no move can move the field on, hurt an enemy or lose
// a hero, and no move can make one possible later: a fired skill only multiplies blows of 0, and
// the healing after it cannot open a way either. A level in that state is over (results/StalemateEnd
// ends it as lost); one blow that lands anywhere, or one pick-up, and it is not.
#include <vector>

#include "battle/Fight.h"

namespace battle {

// A playable card of the front row as the rule sees it.
struct FrontRowCard {
    bool pickUp = false;  // a bonus or money card: taking it always changes the field
    FighterStats enemy;   // an enemy's numbers (unused for a pick-up)
};

// True when no move can change the field or the deck. Never true without a living hero or a
// playable front-row card: an empty deck ends nothing, and a field still moving in is not judged.
inline bool NoMoveChangesAnything(const std::vector<FighterStats>& livingHeroes, const std::vector<FrontRowCard>& front) {
    if (livingHeroes.empty() || front.empty()) return false;
    for (const FrontRowCard& card : front) {
        if (card.pickUp) return false;
        for (const FighterStats& hero : livingHeroes) {
            const FightOutcome blows = ResolveFight(hero, card.enemy);
            if (blows.damageToEnemy > 0 || blows.damageToPlayer > 0) return false;
        }
    }
    return true;
}

}  // namespace battle
