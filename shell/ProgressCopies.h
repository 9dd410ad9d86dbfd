#pragma once
// Saving and loading a copy of the player's progress (progress/ProgressCopy.h) through a file the
// player keeps (platform::KeptFile): what the settings menu's "Save a copy" and "Load a copy" do,
// and the automation runner's save-copy and load-copy with a file of their own.
//
// Every outcome is told to the player on the notice (shell/Notice.h) and written to the log:
//   [info] Progress copy: saved N values to WHERE
//   [info] Progress copy: loaded N values from WHERE
//   [error] Progress copy: cannot save to WHERE: WHY
//   [error] Progress copy: refused WHERE: WHY; the progress is unchanged
// A load checks the whole file first; only a good copy changes anything: it replaces the
// progress all or nothing, sets the haptics switch to the loaded one and loads the entry screen
// (build position 1), so that every scene starts again from the loaded progress. The settings
// menu's "Load a copy" picks and checks the file first (Pick), asks the player, and applies the
// good copy only on their word (Apply); the runner's load-copy loads at once (Load).
#include <functional>
#include <string>

#include "progress/ProgressCopy.h"

namespace platform {
class Engine;
class KeptFile;
}  // namespace platform

namespace shell {

struct ProgressCopies {
    // A good copy, checked whole, and where it came from in words for the player.
    struct Picked {
        progress::ProgressCopy::Contents contents;
        std::string from;
    };

    // Keeps a copy of the progress in `file`; true when it was kept.
    static bool Save(platform::Engine& engine, platform::KeptFile& file);
    // Brings a copy back from `file` and, when it is good, loads it. In a page the file comes
    // once the player has picked it, on the frame loop; `engine` must outlive that.
    static void Load(platform::Engine& engine, platform::KeptFile& file);
    // Brings a copy back from `file` and checks it; a bad one is refused (the notice, the log)
    // and `good` is never called; a good one goes to `good`, and nothing has changed yet. In a
    // page `good` is called once the player has picked the file, on the frame loop.
    static void Pick(platform::KeptFile& file, std::function<void(Picked)> good);
    // Replaces the progress with a picked copy, as Load does with a good one.
    static void Apply(platform::Engine& engine, const Picked& picked);
};

}  // namespace shell
