#pragma once
// The tutorial: a numbered sequence of hint steps that runs across scenes, plus a few independent
// extra ("dop") hints. Each scene that shows hints has one Tutorial object; the first living one
// is the registered instance, and callers skip their call when there is none (a scene without
// hints). The battle reports steps 6 and 7, the inventory steps 3 and 4 and the extra step 0;
// scene controls (a hint's confirm button, the button a hint points at) report the others with
// their own number.
//
// The tutorial starts from the saved next step (the configured `_currentStepNumber` when nothing
// is saved), advances only when the current step is reported (steps are completed strictly in
// order), saves the new step at once, writes "FinishTutor" once the last step of `_steps` is
// behind, and records completed extra steps for good.
//
// Showing: the current step's panel fades in (0.5 s) when the scene lists the step, every other
// step panel fades out (0.5 s) and is switched off as its fade ends; the frames (the dimming
// around the thing to tap) fade in with every step but step 0, and on a completed step they are
// switched off at once (their 0.1 s fade to nothing runs on while they are off). Each new fade of
// a panel stops the one it runs, so a panel shown and put away in the same moment ends away.
// A step with a delay in `_stepDelays` (a hint that follows a move) fades in, with its frames,
// only that long after it was reached, if it is still current; a scene that starts on it shows it
// at once.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Members;
class PanelGroup;
}  // namespace platform

namespace tutorial {

class Tutorial : public platform::Behaviour {
    DECK_BEHAVIOUR(Tutorial, platform::Behaviour)
public:
    static constexpr double FadeDuration = 0.5;
    static constexpr double FramesHideDuration = 0.1;

    Tutorial() = default;

    // The registered tutorial of the current scene, or nullptr.
    static Tutorial* Instance();

    // The player did what step `number` asks. Only the current step advances the tutorial; every
    // call shows the current step again.
    void CompleteStep(int number);
    // Extra step `number` is wanted on screen: it fades in unless it was completed or the scene
    // has no such extra step. Returns whether it is shown.
    bool ShowDopStep(int number);
    // Extra step `number` is done: its panel fades out, and it is recorded (when the scene has
    // such an extra step) and never shown again, in any scene, until progress is reset.
    void CompleteDopStep(int number);

    int CurrentStepNumber() const { return _currentStepNumber; }
    // True once every step of `_steps` is completed.
    bool IsFinished() const;
    // Whether this scene shows the current step.
    bool ShowsCurrentStep() const;
    // The panel of the current step, when the scene shows it.
    platform::PanelGroup* CurrentStepPanel() const;

    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene: one panel per main step (index = step number), one per extra step, the
    // frames shown with every main step but step 0, and the step numbers this scene shows.
    std::vector<platform::Weak<platform::PanelGroup>> _steps;
    std::vector<platform::Weak<platform::PanelGroup>> _dopSteps;
    std::vector<platform::Weak<platform::PanelGroup>> _frames;
    std::vector<int> _stepsInScene;
    // Optional, by step number: seconds between a step becoming current and its panel fading in
    // (missing entries wait 0).
    std::vector<double> _stepDelays;
    // The next step to complete; as set in the scene it is the start of a fresh install.
    int _currentStepNumber = 0;

private:
    // Shows the panel of the current step (when this scene lists it) and puts every other away;
    // `justReached`: the step has just become current, so its delay (if any) is waited out.
    void ShowCurrentStep(bool justReached);
    // Fades the current step's panel and the frames in.
    void RevealCurrentStep();
    double DelayOf(int step) const;
    bool IsRegistered() const;
};

}  // namespace tutorial
