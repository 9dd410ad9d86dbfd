/*
 * Maps a level index onto the preset list, wrapping indexes past its end into the repeating part.
 */
#include "battle/LevelsDataSO.h"

#include <algorithm>

namespace battle {

const LevelData* LevelsDataSO::TryGetLevelData(int index) const {
    if (_levelPresets.empty()) return nullptr;
    if (index < 0) index = 0;
    const std::size_t count = _levelPresets.size();
    std::size_t at = static_cast<std::size_t>(index);
    if (at >= count) {
        // Held at the last preset at most, so that the modulus below is at least 1.
        const std::size_t from = std::min(static_cast<std::size_t>(std::max(_repeatFrom, 0)), count - 1);
        // With 10 presets repeating from 4, index 10 gives 4 + 6 % 6 = 4 and index 13 gives 4 + 9
        // % 6 = 7.
        at = from + (at - from) % (count - from);
    }
    return &_levelPresets[at];
}

}  // namespace battle
