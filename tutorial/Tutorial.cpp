/*
 * Moves the player through numbered hint steps, keeping the step both in `_currentStepNumber` and
 * in the saved progress, and fades panels to match. OnCreated registers the object, loads the
 * saved step and shows it; after that CompleteStep advances the number, saves it, puts the frames
 * away and goes through ShowCurrentStep to RevealCurrentStep. The extra steps run beside this
 * sequence, with their own panels and their own saved records. An object that failed to register
 * ignores CompleteStep, ShowDopStep and CompleteDopStep, so the registered one alone writes
 * progress.
 */
#include "tutorial/Tutorial.h"

#include <algorithm>
#include <functional>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/SingleInstance.h"
#include "platform/TweenManager.h"
#include "platform/ui/PanelGroup.h"
#include "progress/SavedProgress.h"

namespace tutorial {

using progress::SavedProgress;

namespace {

using platform::PanelGroup;
using platform::Weak;

// Fades a panel's alpha to `alpha`, stopping the fade it ran before; `done` runs as the fade ends.
void Fade(platform::Engine& engine, PanelGroup& panel, float alpha, double duration,
          std::function<void()> done = nullptr) {
    platform::Node& node = panel.GetNode();
    // Without this an older fade-out would keep writing alpha against the new fade, and its end
    // would switch off a panel that has just been shown again.
    engine.Tweens().Kill(node);
    // The callbacks run in later frames, when the panel may be gone, hence the weak reference.
    Weak<PanelGroup> weak(&panel);
    auto& tween = engine.Tweens().Float(
        node, [weak] { return weak ? weak->Alpha() : 0.0f; },
        [weak](float value) {
            if (weak) weak->SetAlpha(value);
        },
        alpha, duration);
    if (done) tween.OnComplete(std::move(done));
}

void FadeIn(platform::Engine& engine, PanelGroup& panel) {
    panel.GetNode().SetActive(true);
    panel.SetBlocksTaps(true);
    Fade(engine, panel, 1, Tutorial::FadeDuration);
}

// Fades out and switches the panel off in the frame its fade ends. A hint on its way out takes no
// taps: they reach what lies under it (the card the player meant, not a confirm button going away).
void FadeOut(platform::Engine& engine, PanelGroup& panel) {
    panel.SetBlocksTaps(false);
    Fade(engine, panel, 0, Tutorial::FadeDuration, [weak = Weak<PanelGroup>(&panel)] {
        if (weak) weak->GetNode().SetActive(false);
    });
}

}  // namespace

Tutorial* Tutorial::Instance() { return platform::SingleInstance<Tutorial>::Get(); }

bool Tutorial::IsRegistered() const { return Instance() == this; }

void Tutorial::OnCreated() {
    // A second tutorial in the same scene stays inert: it neither reads nor writes the step.
    if (!platform::SingleInstance<Tutorial>::RegisterFirstWins(this)) return;
    // The configured number is passed as the fallback: configured 0 and saved 5 give 5, configured
    // 0 and nothing saved gives 0.
    _currentStepNumber = SavedProgress(GetEngine()).TutorialStep(_currentStepNumber);
    ShowCurrentStep(false);
}

// Entries of `_steps` may be null, but they still count: the list's length, not the panels
// present, sets where the tutorial ends. An empty list counts as finished.
bool Tutorial::IsFinished() const { return _currentStepNumber >= static_cast<int>(_steps.size()); }

bool Tutorial::ShowsCurrentStep() const {
    return !IsFinished() &&
           std::find(_stepsInScene.begin(), _stepsInScene.end(), _currentStepNumber) != _stepsInScene.end();
}

PanelGroup* Tutorial::CurrentStepPanel() const {
    return ShowsCurrentStep() ? _steps[static_cast<std::size_t>(_currentStepNumber)].Get() : nullptr;
}

void Tutorial::ShowCurrentStep(bool justReached) {
    platform::Engine& engine = GetEngine();
    if (IsFinished()) {
        for (auto* list : {&_steps, &_frames})
            for (const auto& panel : *list)
                if (panel) {
                    engine.Tweens().Kill(panel->GetNode());
                    panel->GetNode().SetActive(false);
                }
        return;
    }
    for (std::size_t i = 0; i < _steps.size(); ++i)
        if (static_cast<int>(i) != _currentStepNumber && _steps[i]) FadeOut(engine, *_steps[i]);
    if (!ShowsCurrentStep()) return;
    PanelGroup* panel = _steps[static_cast<std::size_t>(_currentStepNumber)].Get();
    const double delay = justReached ? DelayOf(_currentStepNumber) : 0;
    if (delay > 0 && panel && !panel->GetNode().ActiveSelf()) {
        // The step is captured because the player may finish it during the wait: if step 3 was
        // pending and has been completed, the callback finds 4 and shows nothing.
        const int step = _currentStepNumber;
        Invoke(delay, [this, step] {
            if (_currentStepNumber == step && ShowsCurrentStep()) RevealCurrentStep();
        });
        return;
    }
    RevealCurrentStep();
}

// Callers must have checked ShowsCurrentStep, which keeps the index below the size of `_steps`;
// the panel itself may still be null.
void Tutorial::RevealCurrentStep() {
    platform::Engine& engine = GetEngine();
    if (PanelGroup* panel = _steps[static_cast<std::size_t>(_currentStepNumber)].Get()) FadeIn(engine, *panel);
    if (_currentStepNumber == 0) return;
    for (const auto& frame : _frames)
        if (frame) FadeIn(engine, *frame);
}

double Tutorial::DelayOf(int step) const {
    return step >= 0 && static_cast<std::size_t>(step) < _stepDelays.size() ? _stepDelays[static_cast<std::size_t>(step)]
                                                                             : 0;
}

void Tutorial::CompleteStep(int number) {
    if (!IsRegistered()) return;
    const bool advances = number == _currentStepNumber;
    if (advances) {
        _currentStepNumber = number + 1;
        SavedProgress(GetEngine()).SetTutorialStep(_currentStepNumber);
        // The frames go off before ShowCurrentStep runs, since that call may switch them on again
        // for the new step; in the opposite order the new step would lose them.
        for (const auto& frame : _frames)
            if (frame) {
                frame->GetNode().SetActive(false);
                Fade(GetEngine(), *frame, 0, FramesHideDuration);
            }
    }
    // The last step's panel stays up until the next scene starts, where a finished tutorial
    // hides everything.
    if (!IsFinished())
        ShowCurrentStep(advances);
    else
        platform::Log::Info("FinishTutor");
}

bool Tutorial::ShowDopStep(int number) {
    if (!IsRegistered()) return false;
    if (SavedProgress(GetEngine()).TutorialDopStepCompleted(number)) return false;
    if (number < 0 || number >= static_cast<int>(_dopSteps.size())) return false;
    if (PanelGroup* panel = _dopSteps[static_cast<std::size_t>(number)].Get()) FadeIn(GetEngine(), *panel);
    return true;
}

void Tutorial::CompleteDopStep(int number) {
    if (!IsRegistered()) return;
    if (number < 0 || number >= static_cast<int>(_dopSteps.size())) return;
    if (PanelGroup* panel = _dopSteps[static_cast<std::size_t>(number)].Get()) FadeOut(GetEngine(), *panel);
    // Recorded as the fade starts, so leaving the scene halfway through it does not bring the hint
    // back. The range check above keeps numbers without an entry out of the record.
    SavedProgress(GetEngine()).SetTutorialDopStepCompleted(number, true);
}

DECK_MEMBERS(Tutorial,
    DECK_SCENE_FIELD(_steps),
    DECK_FIELD(_dopSteps),
    DECK_FIELD(_frames),
    DECK_FIELD(_stepsInScene),
    DECK_FIELD(_currentStepNumber))

}  // namespace tutorial
