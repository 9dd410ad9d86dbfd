#include "platform/TweenManager.h"

namespace platform {

void TweenManager::Advance(double, double) {}

}  // namespace platform
