#pragma once
// A button: a tap on its node, or on anything below it that catches taps and has no handler of
// its own, runs its click list, but only while the button is interactable (its own flag, and no
// panel group above it switched off). The click runs a named operation of the game
// ("LoadNextLevel", "UpgradeArmor" ...): the name is how scripts find the button. A button whose
// target graphic is an image is drawn greyed while it cannot be used.
#include <functional>
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Weak.h"

namespace platform {

class Image;

class Button : public Behaviour {
    DECK_BEHAVIOUR(Button, Behaviour)
public:
    Button() = default;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, and allowed by every panel group on its node and above.
    bool IsInteractable() const;

    // Replaces the click list with `action`, which runs the operation `operationName`.
    void SetOnClick(std::string operationName, std::function<void()> action);
    // The click list, for further subscribers (a sound, a vibration). SetOnClick clears it.
    Event<>& Clicked() { return *_clicked; }
    const std::string& Operation() const { return _operation; }
    // Raised by a tap on the button while it is switched off itself (not merely held by a panel
    // group's fade): the place for "not now" feedback, a shake or a tic.
    Event<>& Refused() { return _refused; }

    // Runs the click list when the button is interactable; returns whether it ran.
    bool Click();

    // The image that shows the button's state: the one set here, else the image on its own node.
    Image* TargetGraphic() const;
    void SetTargetGraphic(Image* image);

    bool HandlesTaps() const override { return true; }
    void OnTap(Node& hit) override;

    void DescribeMembers(Members& members) const override;
    // A reference to a button prints {"interactable":B}.
    nlohmann::ordered_json ReferenceValue() const override { return {{"interactable", _interactable}}; }

private:
    bool _interactable = true;
    std::string _operation;
    // Shared so that a click callback may replace the list while it is being run.
    std::shared_ptr<Event<>> _clicked = std::make_shared<Event<>>();
    Weak<Image> _targetGraphic;
    Event<> _refused;
};

}  // namespace platform
