#include "app/Driver.h"

#include "platform/Engine.h"

namespace app {

void HeadlessDriver::Frame(platform::Engine& engine) { engine.Step(_frameTime); }

}  // namespace app
