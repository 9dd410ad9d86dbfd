#pragma once
// The tutorial's hints, from content/data/tutorial.json:
//   {"startStep": 0,
//    "steps":    [{"text": "Tap level 1 to start your journey.", "confirm": "OK",
//                  "shownIn": [{"scene": "MapScene", "box": [0, -330], "target": "FirstPoint",
//                               "pointer": [0, 120], "completedBy": ["FirstPoint"],
//                               "edge": "bottom", "delay": 2}]}, ...],
//    "dopSteps": [ the same form ]}
// One entry per main step (its index is the step number) and per extra step. A step has one short
// sentence and, optionally, a confirm button's caption; each scene that shows it places the
// sentence's box (world units), names the thing the pointer points at (content/TutorialTargets.h)
// and where the pointer sits from its centre, and may name buttons whose tap completes the step.
// A step may also be completed in scenes that do not show it:
//   {"completedIn": [{"scene": "GameScene", "completedBy": ["StartWindow"]}]}
// and a step that no scene shows needs no sentence (the closing step: confirming the last hint
// moves on to it, so that hint goes away, and the next battle's start ends the tutorial).
// The loader checks that every main step the game does not complete itself (all but 3, 4, 6 and
// 7) can be completed by a control wherever it is shown, and somewhere when it is shown nowhere,
// so a player is never left without a way on.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "platform/Math.h"
#include "platform/ScreenEdgeAnchor.h"

namespace content {

struct TutorialPlacement {
    std::string scene;
    platform::Vec2 box;
    std::optional<platform::ScreenEdge> edge;  // "edge": "top" or "bottom": the box keeps to it
    std::string target;
    platform::Vec2 pointer;                // from the target's centre
    std::vector<std::string> completedBy;  // target names whose tap completes the step
    // "delay": seconds between the step becoming current and its hint fading in, so that a hint
    // that follows a move waits for the move (and its flying coins) to be over. 0 by default.
    double delay = 0;
};

// A scene that completes a step without showing it: the targets whose tap completes it there.
struct TutorialCompletion {
    std::string scene;
    std::vector<std::string> completedBy;
};

struct TutorialHintContent {
    std::string text;     // empty only for a step that no scene shows
    std::string confirm;  // the confirm button's caption; empty: no button
    std::vector<TutorialPlacement> shownIn;
    std::vector<TutorialCompletion> completedIn;

    // Where `scene` shows this hint, or nullptr.
    const TutorialPlacement* In(std::string_view scene) const;
    // The targets of `scene` whose tap completes the step, whether the scene shows it or not.
    std::vector<std::string> CompletedBy(std::string_view scene) const;
};

struct TutorialContent {
    static constexpr std::string_view File = "content/data/tutorial.json";
    static constexpr std::string_view FileName = "tutorial.json";
    // The main steps that the battle and the inventory complete: 3 and 4 (inventory), 6 and 7
    // (battle). Every other step needs a control in each scene that shows it.
    static constexpr std::array<int, 4> GameCompletedSteps{3, 4, 6, 7};
    // A hint is one short sentence.
    static constexpr std::size_t LongestText = 90;
    // The longest wait before a hint shows, in seconds.
    static constexpr double MaxHintDelay = 10;

    int startStep = 0;
    std::vector<TutorialHintContent> steps;
    std::vector<TutorialHintContent> dopSteps;

    static TutorialContent Load(const std::filesystem::path& folder);
    // The same from the file's text; messages name the file as above.
    static TutorialContent Read(std::string_view text);
};

}  // namespace content
