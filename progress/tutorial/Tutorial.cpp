/*
 * Keeps the number of the next main step in memory and in the save, and the extra steps as
 * separate saved flags. OnCreated loads the number before reports are compared with it.
 */
#include "progress/tutorial/Tutorial.h"

#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/SingleInstance.h"
#include "platform/ui/PanelGroup.h"
#include "progress/SavedProgress.h"

namespace progress {

Tutorial* Tutorial::Instance() { return platform::SingleInstance<Tutorial>::Get(); }

void Tutorial::OnCreated() {
    // A second tutorial in the same scene stays inert: it neither reads nor writes the step.
    if (!platform::SingleInstance<Tutorial>::RegisterFirstWins(this)) return;
    _currentStepNumber = SavedProgress(GetEngine()).TutorialStep(_currentStepNumber);
}

// An empty `_steps` counts as finished from step 0.
bool Tutorial::IsFinished() const { return _currentStepNumber >= static_cast<int>(_steps.size()); }

void Tutorial::CompleteStep(int number) {
    // At step 3 a report of 4 is ignored, while a report of 3 saves 4.
    if (number == _currentStepNumber) {
        _currentStepNumber = number + 1;
        SavedProgress(GetEngine()).SetTutorialStep(_currentStepNumber);
    }
    if (IsFinished()) platform::Log::Info("FinishTutor");
}

bool Tutorial::ShowDopStep(int number) {
    if (SavedProgress(GetEngine()).TutorialDopStepCompleted(number)) return false;
    return number >= 0 && number < static_cast<int>(_dopSteps.size());
}

// Extra steps have no order among themselves; only the range is checked, so a number this scene
// lacks is never recorded.
void Tutorial::CompleteDopStep(int number) {
    if (number < 0 || number >= static_cast<int>(_dopSteps.size())) return;
    SavedProgress(GetEngine()).SetTutorialDopStepCompleted(number, true);
}

DECK_MEMBERS(Tutorial,
    DECK_FIELD(_steps),
    DECK_FIELD(_dopSteps),
    DECK_FIELD(_frames),
    DECK_FIELD(_stepsInScene),
    DECK_FIELD(_currentStepNumber))

}  // namespace progress
