#pragma once
// The behaviours and nodes of the battle scene that other parts of it refer to, gathered while
// scenes::BuildGameScene builds it: each part's builder fills in what it made, and the parts
// built after it (or the final wiring) read it. Only used during the build, with the scene not yet
// live, so plain pointers are enough; the behaviours keep what they need as their own fields.
#include <vector>

#include "platform/Weak.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform

namespace battle {
class CardsSequenceMover;
class FinishAction;
class GameDeck;
class LevelLoader;
class LevelProgressBar;
class PlayerCardMover;
class StartAction;
}  // namespace battle

namespace results {
class ExpCounter;
class LoseWindow;
class UpgradeStatsPopup;
class WinWindow;
}  // namespace results

namespace scenes {

struct BattleParts {
    battle::LevelProgressBar* progressBar = nullptr;
    platform::Text* levelText = nullptr;
    platform::Node* background = nullptr;
    std::vector<platform::Weak<platform::Image>> backgrounds;
    battle::CardsSequenceMover* field = nullptr;
    battle::PlayerCardMover* mover = nullptr;
    battle::GameDeck* deck = nullptr;
    battle::LevelLoader* loader = nullptr;
    battle::FinishAction* finish = nullptr;
    battle::StartAction* start = nullptr;
    results::WinWindow* winWindow = nullptr;
    results::LoseWindow* loseWindow = nullptr;
    results::ExpCounter* expCounter = nullptr;
    results::UpgradeStatsPopup* upgradePopup = nullptr;
};

}  // namespace scenes
