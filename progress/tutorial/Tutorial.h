#pragma once
// The tutorial: a numbered sequence of hint steps that runs across scenes, plus a few independent
// extra ("dop") hints. Each scene that shows hints has one Tutorial object; the first living one
// is the registered instance, and callers skip their call when there is none (a scene without
// hints). The battle reports steps 6 and 7, the inventory steps 3 and 4 and the extra step 0;
// scene controls report the others with their own number.
//
// What it does: the step bookkeeping. It starts from the saved next step (the configured
// `_currentStepNumber` when nothing is saved), advances only when the current step is reported
// (steps are completed strictly in order), saves the new step at once, writes "FinishTutor" once
// the last step of `_steps` is behind, and records completed extra steps for good.
// What it does not do yet: show or fade the panels and frames. The panel lists are read only
// for their length (how many steps and extra steps exist); the fades come with the scenes that
// carry the hint panels.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class PanelGroup;
}  // namespace platform

namespace progress {

class Tutorial : public platform::Behaviour {
    DECK_BEHAVIOUR(Tutorial, platform::Behaviour)
public:
    Tutorial() = default;

    // The registered tutorial of the current scene, or nullptr.
    static Tutorial* Instance();

    // The player did what step `number` asks. Only the current step advances the tutorial.
    void CompleteStep(int number);
    // Extra step `number` is wanted on screen: nothing once it was completed or when the scene
    // has no such extra step. Returns whether it is to be shown.
    bool ShowDopStep(int number);
    // Extra step `number` is done: recorded (when the scene has such an extra step) and never
    // shown again, in any scene, until progress is reset.
    void CompleteDopStep(int number);

    int CurrentStepNumber() const { return _currentStepNumber; }
    // True once every step of `_steps` is completed.
    bool IsFinished() const;

    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene: one panel per main step (index = step number), one per extra step, the
    // frames shown with every main step but step 0, and the step numbers this scene shows.
    std::vector<platform::Weak<platform::PanelGroup>> _steps;
    std::vector<platform::Weak<platform::PanelGroup>> _dopSteps;
    std::vector<platform::Weak<platform::PanelGroup>> _frames;
    std::vector<int> _stepsInScene;
    // The next step to complete; as set in the scene it is the start of a fresh install.
    int _currentStepNumber = 0;
};

}  // namespace progress
