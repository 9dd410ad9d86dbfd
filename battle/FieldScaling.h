#pragma once
// The number of completed levels that field cards grow with when they are created.
#include <algorithm>

#include "platform/Engine.h"
#include "platform/SaveStore.h"
#include "progress/Keys.h"

namespace battle {

// The saved count of completed levels (0 on a fresh install; never read as negative).
inline int CompletedLevelsForScaling(platform::Engine& engine) {
    return std::max(0, engine.Store().LoadInt(progress::Keys::TotalLevel, 0));
}

}  // namespace battle
