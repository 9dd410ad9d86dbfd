#pragma once
// "AutomationTestScene": a small scene of the app's own that exercises every command, selector
// and member form of the automation runner, so that the runner is tested without the game's
// content. It is the last scene of the build list and never reached by the game itself.
//
//   Persistent/Services          TestServices: starts the music "Theme" (survives scene loads)
//   AutomationTestScene/
//     Board                      TestBoard: members of every kind; "Board: 1.3 s have passed"
//       ScoreText                Text "Score 0"
//       Portrait                 Image "emoji:🦊", fill 0.5
//       Progress                 Slider 0..10 at 2.5
//       Panel                    PanelGroup, alpha 0.75
//         PlayButton             Button "PlayChime": a sound at a random pitch, +10 score
//         OldLinkButton          inactive Button "OpenWebsite"
//         LinkButton             Button "OpenWebsite": opens a web address
//     Field
//       Card, Card[1], Card[2]   TestPlayerCard, TestEnemyCard x2 (a TestCard each), each with
//         Label                  a Text child that catches taps; a tap logs, an enemy vibrates
//       Card[3]                  inactive TestEnemyCard
//     InputProbe                 TestInputProbe: logs the pointer and keys of each frame
//     Tutorial                   inactive, TestHint
#include <string_view>

namespace platform {
class Scene;
}

namespace app {

inline constexpr std::string_view AutomationTestSceneName = "AutomationTestScene";

void BuildAutomationTestScene(platform::Scene& scene);

}  // namespace app
