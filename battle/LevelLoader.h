#pragma once
// Starts the battle scene's level and moves on from it. Before its first frame it reads the saved
// level (preset index and completed levels), has the field built and shows "Level {0}"; the win
// window's next button advances both counters and loads the next level (or the map after every
// 5th and 6th completed level), a restart button loads the battle scene again.
//
// Levels past the last preset repeat the presets from the first (see LevelsDataSO), while the
// completed-level count keeps raising the enemies' strength.
#include "platform/Behaviour.h"
#include "platform/Weak.h"
#include "shell/SceneNames.h"

namespace platform {
class Members;
class Text;
}  // namespace platform

namespace battle {

class CardsSequenceMover;

class LevelLoader : public platform::Behaviour {
    DECK_BEHAVIOUR(LevelLoader, platform::Behaviour)
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr int RestartSceneIndex = shell::scene_names::GamePosition;  // the level, played again

    LevelLoader() = default;

    // Builds the field of `_currentLevel` and shows the level number.
    void LoadLevel();
    // Advances and saves both counters, then loads the next battle or the map.
    void LoadNextLevel();
    // Loads the battle scene again without saving anything.
    void RestartLevel();
    // Stores `_levelForLoad` (counted from 1) as the preset to play next, unless it is 0.
    void SetLevel();

    int CurrentLevel() const { return _currentLevel; }
    int TotalLevel() const { return _totalLevel; }

    void OnCreated() override;
    void OnFirstFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    platform::Weak<CardsSequenceMover> _cardsSequenceMover;
    platform::Weak<platform::Text> _levelNumberText;
    int _levelForLoad = 0;

private:
    int _currentLevel = 0;
    int _totalLevel = 0;
};

}  // namespace battle
