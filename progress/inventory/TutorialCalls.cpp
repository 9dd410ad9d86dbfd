/*
 * Forwards each call to the tutorial instance, looked up anew every time, so no pointer is kept
 * here that could outlive its scene.
 */
#include "progress/inventory/TutorialCalls.h"

#include "progress/tutorial/Tutorial.h"

namespace progress {

void TutorialCalls::CompleteStep(int number) {
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->CompleteStep(number);
}

void TutorialCalls::ShowDopStep(int number) {
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ShowDopStep(number);
}

void TutorialCalls::CompleteDopStep(int number) {
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->CompleteDopStep(number);
}

}  // namespace progress
