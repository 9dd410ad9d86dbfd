#include "progress/inventory/TutorialCalls.h"

namespace progress {

// No tutorial instance can exist yet (see the header): every call finds none and does nothing,
// as the inventory's calls do whenever the scene holds no tutorial.
void TutorialCalls::CompleteStep(int /*number*/) {}
void TutorialCalls::ShowDopStep(int /*number*/) {}
void TutorialCalls::CompleteDopStep(int /*number*/) {}

}  // namespace progress
