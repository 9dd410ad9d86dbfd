#pragma once
// The bot: plays level after level of the battle scene the way a player does, through the
// automation runner's commands only: selectors and members to look at the screen, real taps to
// act, whole frames of virtual time to wait. It taps the start window away, picks a deck card
// and a front-row card for every move, makes the stat choice after a level-up, claims the
// collection card, presses Next after a win and Try again after a loss, takes the map's
// button back into battle, and closes a full-screen ad (the level end's interstitial) at once. The move choice is BotPolicy's.
//
// Output, one line per level played, printed when the bot has left the level (so that
// everything the level stores is stored):
//   level 4: win, 3 stars, +7 coins, 38.5 s
//   level 5: loss, 0 stars, +2 coins, 21.0 s
// The number is the level as the game shows it; the coins are the change of the coin counter
// over the level; the time is game time from the battle scene's start to the level's end. A
// retry after a loss is a line of its own, and counts as one of the levels to play. Error lines
// of the game's log are printed as "[error] TEXT" among them.
//
// Exit status: 0 when every level was played; 3 when it had to stop: nothing moved for the
// watchdog's time (one line "bot: no progress for ..." on the error stream), or a runner command
// failed or the game answered what the bot cannot read ("bot: ..." saying which).
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {
class Engine;
}  // namespace platform

namespace app {

class Driver;

struct BotSettings {
    int levels = 0;  // level plays, retries included
    int fps = 60;    // of the driver: one frame is 1/fps s of game time
    // The character names of the card catalogue, in order (the runner's `catalogue` command):
    // the deck the bot stores when the stored one is empty.
    std::function<std::vector<std::string>()> catalogue;
    // Game seconds without progress after which the bot gives up.
    double watchdogSeconds = 300;
};

inline constexpr int BotExitStopped = 3;

// Plays settings.levels levels in `engine`, whatever scene it shows now.
int RunBot(platform::Engine& engine, Driver& driver, const BotSettings& settings, std::ostream& out,
           std::ostream& err);

}  // namespace app
