#pragma once
// What the inventory tells the tutorial: a card picked (main step 3), a card in the deck (main
// step 4), a character with skill charges shown (extra step 0 shows) and a skill upgraded (extra
// step 0 done). Each call goes to the scene's tutorial (its first-wins instance) and is skipped
// when the scene has none.
namespace inventory {

// The extra step that points at skill upgrades.
inline constexpr int SkillUpgradeDopStep = 0;

struct TutorialCalls {
    static void CompleteStep(int number);
    static void ShowDopStep(int number);
    static void CompleteDopStep(int number);
};

}  // namespace inventory
