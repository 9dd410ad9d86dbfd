#pragma once
// The burst of images that the coin and experience counters play on every gain: each image of
// the list appears at the screen point of the gain, jumps to a random spot around it, then flies
// to (-70, 0, 0) of its parent (the counter's icon) and pops away there, each at its own time
// between about 0.9 and 1.1 s after the call. The images live on the overlay layer, whose units
// are screen pixels, so the screen point can be their world position.
#include <vector>

#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {
class Engine;
class Node;
}  // namespace platform

namespace feedback {

namespace flying_images {

// Where every image lands, relative to its parent.
inline constexpr platform::Vec3 LandingPoint{-70, 0, 0};

void Play(platform::Engine& engine, const std::vector<platform::Weak<platform::Node>>& images,
          platform::Vec3 worldPosition);

}  // namespace flying_images

}  // namespace feedback
