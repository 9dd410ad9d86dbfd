#include "battle/LevelLoader.h"

#include <fmt/format.h>

#include "battle/CardsSequenceMover.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "shell/AudioManager.h"
#include "shell/SceneNames.h"

namespace battle {
namespace {

void PlayEffect(std::string_view clipName) {
    if (auto* audio = shell::AudioManager::Instance()) audio->PlayEffect(clipName);
}

// After every 5th and 6th completed level the player returns to the map.
bool ReturnsToMap(int totalLevel) { return totalLevel % 5 == 0 || totalLevel % 6 == 0; }

}  // namespace

void LevelLoader::OnCreated() { GetEngine().GetTime().SetTargetFrameRate(TargetFrameRate); }

void LevelLoader::OnFirstFrame() {
    const progress::SavedProgress progress(GetEngine());
    _currentLevel = progress.CurrentLevel();
    _totalLevel = progress.TotalLevel();
    LoadLevel();
}

void LevelLoader::LoadLevel() {
    if (auto* mover = _cardsSequenceMover.Get()) mover->SetLevelPreset(_currentLevel);
    if (auto* text = _levelNumberText.Get()) text->SetText(fmt::format("Level {0}", _totalLevel + 1));
    GetEngine().GetTime().SetTimeScale(1);
}

void LevelLoader::LoadNextLevel() {
    ++_currentLevel;
    ++_totalLevel;
    progress::SavedProgress progress(GetEngine());
    progress.SetTotalLevel(_totalLevel);
    progress.SetCurrentLevel(_currentLevel);
    PlayEffect("Click");
    GetEngine().LoadScene(ReturnsToMap(_totalLevel) ? shell::scenes::Map : shell::scenes::Game);
}

void LevelLoader::RestartLevel() {
    PlayEffect("Click");
    GetEngine().LoadScene(RestartSceneIndex);
}

void LevelLoader::SetLevel() {
    if (_levelForLoad != 0) progress::SavedProgress(GetEngine()).SetCurrentLevel(_levelForLoad - 1);
}

void LevelLoader::DescribeMembers(platform::Members& m) const {
    m.Field("_cardsSequenceMover", _cardsSequenceMover);
    m.Field("_levelNumberText", _levelNumberText);
    m.Field("_levelForLoad", _levelForLoad);
    m.Field("_currentLevel", _currentLevel);
    m.Field("_totalLevel", _totalLevel);
}

}  // namespace battle
