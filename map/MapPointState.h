#pragma once
// How a point of the level map stands: not reached yet, passed, or the level to be played next.
namespace map {

enum class MapPointState { None = 0, Open = 1, Current = 2 };

}  // namespace map
