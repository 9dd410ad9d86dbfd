/*
 * Copies the saved preset index and completed-level count into its own fields at the first frame,
 * then hands the index to the sequence mover and resets what the level shows and counts. Moving on
 * raises both fields and saves them before the scene loads, because the next battle's loader
 * starts from the saved values.
 */
#include "battle/LevelLoader.h"

#include <fmt/format.h>

#include "battle/CardsSequenceMover.h"
#include "battle/NextLevel.h"
#include "feedback/CoinsCounter.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "shell/PlayEffect.h"
#include "shell/SceneNames.h"

namespace battle {

void LevelLoader::OnCreated() { GetEngine().GetTime().SetTargetFrameRate(TargetFrameRate); }

void LevelLoader::OnFirstFrame() {
    const progress::SavedProgress progress(GetEngine());
    _currentLevel = progress.CurrentLevel();
    _totalLevel = progress.TotalLevel();
    LoadLevel();
}

void LevelLoader::LoadLevel() {
    if (auto* mover = _cardsSequenceMover.Get()) mover->SetLevelPreset(_currentLevel);
    // The label counts from 1: with 4 levels completed it reads "Level 5".
    if (auto* text = _levelNumberText.Get()) text->SetText(fmt::format("Level {0}", _totalLevel + 1));
    // The level's coin gain starts at 0, whatever an earlier level left uncounted or untaken.
    if (auto* coins = feedback::CoinsCounter::Instance()) coins->StartLevel();
    GetEngine().GetTime().SetTimeScale(1);
}

void LevelLoader::LoadNextLevel() {
    ++_currentLevel;
    ++_totalLevel;
    progress::SavedProgress progress(GetEngine());
    {
        auto batch = progress.Batch();  // the two level counters never disagree
        progress.SetTotalLevel(_totalLevel);
        progress.SetCurrentLevel(_currentLevel);
    }
    shell::PlayEffect("Click");
    // The count already includes the level just won: going from 4 to 5 leads to the map, going
    // from 6 to 7 straight into the next battle.
    GetEngine().LoadScene(ReturnsToMap(_totalLevel) ? shell::scene_names::Map : shell::scene_names::Game);
}

void LevelLoader::RestartLevel() {
    shell::PlayEffect("Click");
    GetEngine().LoadScene(RestartSceneIndex);
}

void LevelLoader::SetLevel() {
    // A value of 3 stores index 2. The running level is not touched, since LoadLevel works from
    // `_currentLevel` and not from the saved index.
    if (_levelForLoad != 0) progress::SavedProgress(GetEngine()).SetCurrentLevel(_levelForLoad - 1);
}

DECK_MEMBERS(LevelLoader,
    DECK_SCENE_FIELD(_cardsSequenceMover),
    DECK_SCENE_FIELD(_levelNumberText),
    DECK_FIELD(_levelForLoad),
    DECK_FIELD(_currentLevel),
    DECK_FIELD(_totalLevel))

}  // namespace battle
