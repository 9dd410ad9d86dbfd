#pragma once
// Builds the battle's windows, each hidden at zero scale until the battle opens it: the level-up
// choice, the lost and won levels, the collection track's popup and the start window.
namespace platform {
class Scene;
}  // namespace platform

namespace content {
class GameContent;
}  // namespace content

namespace scenes {

class BattleAssets;
struct BattleParts;

struct BattleWindowsBuilder {
    // "UpgradePopup" (the dim backdrop with UpgradeStatsPopup) and "UpgradeWindow" (the choice).
    static void AddUpgradePopup(platform::Scene& scene, BattleParts& parts);
    // "LoseWindow"; its restart button runs the level loader's RestartLevel.
    static void AddLoseWindow(platform::Scene& scene, const content::GameContent& content, BattleParts& parts);
    // "WinWindow" with its stars, rewards and WinDeck; its next button runs LoadNextLevel.
    static void AddWinWindow(platform::Scene& scene, const content::GameContent& content, const BattleAssets& assets,
                             BattleParts& parts);
    // "CollectCardPopup", which the win window opens.
    static void AddCollectCardPopup(platform::Scene& scene, const BattleAssets& assets, BattleParts& parts);
    // "StartWindow" with its "Close" animation; the start action closes it.
    static void AddStartWindow(platform::Scene& scene, BattleParts& parts);
    // The end of a level that can no longer change, with its notice (after the start window:
    // it waits for that window and for the upgrade popup).
    static void AddStalemateEnd(platform::Scene& scene, BattleParts& parts);
    // "LeaveQuestion": "Leave this level?", which the settings menu's restart button asks while the
    // level is still being played (button:LeaveScene leaves, button:StayInScene stays). Built
    // after the settings menu, which it is given to.
    static void AddLeaveQuestion(platform::Scene& scene, BattleParts& parts);
};

}  // namespace scenes
