#pragma once
// The bot: plays the game the way a player does, through the automation runner's commands only:
// selectors, members and the save store as the runner shows it to look, real taps (and a press
// anywhere) to act, whole frames of virtual time to wait.
//
// From whatever scene the game shows it finds its way into battle: it gives consent when the
// consent form is up and lets the splash lead on, presses anywhere on the entry screen and taps
// its map button. From the map it opens the inventory when
// a visit is worth it (the deck is empty, it has not looked there yet in this run, a deck slot
// can be paid for, the collection holds a character it has not weighed, or a skill charge is
// unspent; at most once between two levels), and there buys the deck slots it can pay for, puts
// the strongest characters into the deck (the weakest deck card goes back for a stronger one)
// and spends every skill charge (BotInventory). Then the battle button.
//
// With the tutorial on it follows the hints as a player does (BotTutorial): it taps a hint's
// confirm button once the hint has faded in (the welcome on the map, the heroes in the inventory,
// the last hint in battle), opens the inventory while the tutorial waits for a step of it, and
// taps a hero there when building the deck needed none. The other steps (the deck slot, the
// battle button, the first card, the coins, a skill upgrade) are what its own plan does anyway;
// a hint that waits for something not there yet (coins in a level without any) leaves it
// playing, and is done where it comes again. The levels end as they do without the tutorial (the
// same outcomes, stars, coins and decks); reading a hint adds a moment to a level's time.
//
// In battle it taps the start window away, picks a deck card and a front-row card for every
// move, makes the stat choice after a level-up, claims the collection card, and presses Next
// after a win (the game goes on into the next level, or to the map after every 5th and 6th) and
// Try again after a loss; a full-screen ad (the level end's interstitial) it closes at once. After three losses in a row of one level it replays an earlier level
// (BotPolicy's ReplayLevel: the latest one that fills the collection track) and goes on up from
// it: the lose window offers only Try again, so it folds out the battle's settings menu, taps
// its restart (the entry screen), goes on to the map and taps that level's point. The move,
// inventory and replay choices are BotPolicy's. A level where a dozen moves in a row change
// nothing (no card can pierce any enemy's armor, and none dies) is abandoned the same way,
// through the settings menu, and an earlier level replayed.
//
// Output, one line per level played, printed when the bot has left the level (so that
// everything the level stores is stored):
//   level 4: win, 3 stars, +7 coins, 38.5 s, deck Knight, Archer
//   level 5: loss, 0 stars, +2 coins, 21.0 s, deck Knight, Archer
//   level 141: abandoned, 0 stars, +21 coins, 38.6 s, deck Paladin, Fairy, Vampire
// The number is the level as the game shows it; the coins are the change of the coin counter
// over the level; the time is game time from the battle scene's start to the level's end; the
// deck is the characters of the battle's deck, in deck order. A retry after a loss is a line of
// its own, and counts as one of the levels to play. What it does between levels is an
// "[info] bot: ..." line (BotInventory.h), and so is a replay, after the line of the level it
// gives up on:
//   [info] bot: level 12 lost 3 times in a row; replays level 9 from the map
//   [info] bot: level 141 abandoned: no move changes anything; replays level 138 from the map
// Error lines of the game's log are printed as "[error] TEXT" among them.
//
// Exit status: 0 when every level was played; 3 when it had to stop: nothing moved for the
// watchdog's time (one line "bot: no progress for ..." on the error stream), the deck stays
// empty, or a runner command failed or the game answered what the bot cannot read ("bot: ..."
// saying which).
#include <iosfwd>

namespace platform {
class Engine;
}  // namespace platform

namespace app {

class Driver;

struct BotSettings {
    int levels = 0;  // level plays, retries included
    int fps = 60;    // of the driver: one frame is 1/fps s of game time
    // Game seconds without progress after which the bot gives up.
    double watchdogSeconds = 300;
    // Whether RunBot prints the log's error lines itself (the app prints them from the process's
    // start instead, engine's making included).
    bool printsErrors = true;
};

inline constexpr int BotExitStopped = 3;

// Plays settings.levels levels in `engine`, whatever scene it shows now.
int RunBot(platform::Engine& engine, Driver& driver, const BotSettings& settings, std::ostream& out,
           std::ostream& err);

}  // namespace app
