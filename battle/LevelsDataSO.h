#pragma once
// The authored list of every level preset; the preset of level index n (0-based) is element n.
//
// Past the last preset the presets from `_repeatFrom` on repeat in turn (index 0: all of them,
// index modulo their count): the game goes on after the authored levels, and the number of
// completed levels keeps raising the enemies' strength, while the first levels, which teach the
// game, stay where they are. A negative index reads preset 0.
#include <string>
#include <vector>

#include "battle/LevelData.h"

namespace battle {

class LevelsDataSO {
public:
    LevelsDataSO() = default;
    LevelsDataSO(std::string name, std::vector<LevelData> levelPresets, int repeatFrom = 0)
        : _name(std::move(name)), _levelPresets(std::move(levelPresets)), _repeatFrom(repeatFrom) {}

    const std::string& Name() const { return _name; }
    // The preset of this level index (see above); nullptr only when there are no presets.
    const LevelData* TryGetLevelData(int index) const;
    const std::vector<LevelData>& LevelPresets() const { return _levelPresets; }

    std::string _name;
    std::vector<LevelData> _levelPresets;
    int _repeatFrom = 0;  // the first preset of the repeating part; below the preset count
};

}  // namespace battle
