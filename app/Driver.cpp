/*
 * Steps the engine one frame at a time, by a given or fixed duration.
 */
#include "app/Driver.h"

#include "platform/Engine.h"

namespace app {

void Driver::LongFrame(platform::Engine& engine, double seconds) { engine.Step(seconds); }

void HeadlessDriver::Frame(platform::Engine& engine) { engine.Step(_frameTime); }

}  // namespace app
