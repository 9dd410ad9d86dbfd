#pragma once
// What the inventory tells the tutorial: a card picked (main step 3), a card in the deck (main
// step 4), a character with skill charges shown (extra step 0 shows) and a skill upgraded (extra
// step 0 done). Each call goes to the tutorial's single instance when one exists.
//
// The tutorial is not part of the game yet: until it is, these calls reach no one. They are kept
// in this one file so that joining the tutorial is an edit here and nowhere else.
namespace progress {

struct TutorialCalls {
    static void CompleteStep(int number);
    static void ShowDopStep(int number);
    static void CompleteDopStep(int number);
};

}  // namespace progress
