/*
 * Forwards tutorial calls to the current instance, looked up on each call rather than kept, so no
 * stored pointer can go stale.
 */
#include "inventory/TutorialCalls.h"

#include "tutorial/Tutorial.h"

namespace inventory {

using tutorial::Tutorial;

void TutorialCalls::CompleteStep(int number) {
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->CompleteStep(number);
}

void TutorialCalls::ShowDopStep(int number) {
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ShowDopStep(number);
}

void TutorialCalls::CompleteDopStep(int number) {
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->CompleteDopStep(number);
}

}  // namespace inventory
