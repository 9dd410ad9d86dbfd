/*
 * Picks a preset by wrapping the index: with 5 presets, index 7 reads element 2.
 */
#include "battle/LevelsDataSO.h"

namespace battle {

const LevelData* LevelsDataSO::TryGetLevelData(int index) const {
    if (_levelPresets.empty()) return nullptr;
    if (index < 0) index = 0;
    return &_levelPresets[static_cast<std::size_t>(index) % _levelPresets.size()];
}

}  // namespace battle
