#pragma once
// The bot and the tutorial's hints. It reads them as a player sees them, through the runner: the
// scene's Tutorial (its current step, the steps this scene shows, each step panel's alpha) and
// the confirm button on the current step's panel (button:CompleteStep). It taps the confirm
// buttons once their panel has faded in (steps 0 on the map, 2 in the inventory, 8 in battle);
// the other steps ask for what the bot's own plan does anyway:
//   1  the map's Heroes button: the bot opens the inventory while a step of it is waiting (1 to 4)
//   3  a hero tap: the deck building's first pick; with nothing to change it taps a hero itself
//   4  the free deck slot: the deck building's first card (a deck restored at an opening also
//      completes it, so the next visit does when the deck was full already)
//   5  the battle button, of the inventory or the map
//   6  the first move's card tap
//   7  the coins: a money card is a pick-up, which the move choice takes before any fight; a level
//      without one leaves the step waiting, and the bot plays on
//   extra step 0: every skill charge is spent on an upgrade
// A step it cannot do where it is never holds it up: hints catch no taps, and the step shows
// again in the scene that lists it.
#include <optional>
#include <string>

namespace app {

class BotSession;

class BotTutorial {
public:
    // The steps a player completes on the way to the inventory or in it: the Heroes button (1),
    // the inventory's confirm (2), a hero tap (3) and the free deck slot (4).
    static constexpr int FirstInventoryStep = 1;
    static constexpr int LastInventoryStep = 4;
    static constexpr int PickHeroStep = 3;

    explicit BotTutorial(BotSession& session) : _session(session) {}

    // The step the scene's tutorial waits for; nothing in a scene without hints or once every
    // step is done.
    std::optional<int> CurrentStep();
    // Whether the tutorial waits for a step that a visit to the inventory completes.
    bool WantsInventory();
    // When this scene shows the current step with a confirm button: a frame of waiting while its
    // panel fades in, then a tap on the button. Returns whether it did either.
    bool Confirm();

private:
    BotSession& _session;
    // Once seen finished it stays so (the bot never resets progress): no more looking.
    bool _finished = false;
};

}  // namespace app
