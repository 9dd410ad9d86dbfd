#include "app/BotTutorial.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/BotSession.h"

namespace app {
namespace {

using Json = BotSession::Json;

// A panel has faded in when its alpha has reached one (up to the tween's rounding).
constexpr float ShownAlpha = 1 - 1e-3f;

}  // namespace

std::optional<int> BotTutorial::CurrentStep() {
    if (_finished || _session.Count("Tutorial") == 0) return std::nullopt;
    const int step = _session.Get("Tutorial._currentStepNumber").get<int>();
    // A step panel per step: past the last one the tutorial is finished.
    _finished = step >= static_cast<int>(_session.Get("Tutorial._steps").size());
    if (_finished) return std::nullopt;
    return step;
}

bool BotTutorial::WantsInventory() {
    std::optional<int> step = CurrentStep();
    return step && *step >= FirstInventoryStep && *step <= LastInventoryStep;
}

bool BotTutorial::Confirm() {
    std::optional<int> step = CurrentStep();
    if (!step) return false;
    Json inScene = _session.Get("Tutorial._stepsInScene");
    if (std::find(inScene.begin(), inScene.end(), Json(*step)) == inScene.end()) return false;
    // The confirm button on this step's panel (a panel fading out may still show its own).
    const std::string panel = fmt::format("{}/Step{}/", _session.PathOf("Tutorial"), *step);
    std::string button;
    for (int k = 0, count = _session.Count("button:CompleteStep"); k < count && button.empty(); ++k) {
        std::string path = _session.PathOf(fmt::format("button:CompleteStep[{}]", k));
        if (path.starts_with(panel)) button = path;
    }
    if (button.empty()) return false;  // a step the player completes by doing what it asks
    if (_session.Get("Tutorial._steps")[*step].get<float>() < ShownAlpha) {
        _session.Step("the tutorial's hint to show");
        return true;
    }
    _session.Tap("@" + button, "the tutorial's confirm button");
    _session.MarkProgress();
    return true;
}

}  // namespace app
