#pragma once
// The number of completed levels that field cards grow with when they are created.
#include <algorithm>

#include "progress/SavedProgress.h"

namespace battle {

// The saved count of completed levels (0 on a fresh install; never read as negative).
inline int CompletedLevelsForScaling(platform::Engine& engine) {
    return std::max(0, progress::SavedProgress(engine).TotalLevel());
}

}  // namespace battle
