#include "platform/ui/Button.h"

#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"

namespace platform {

bool Button::IsInteractable() const { return _interactable && PanelGroup::AllowsInteraction(GetNode()); }

void Button::SetOnClick(std::string operationName, std::function<void()> action) {
    _operation = std::move(operationName);
    Node::LookupChanged();  // button selectors may find another set of buttons now
    _clicked = std::make_shared<Event<>>();
    if (action) _clicked->Subscribe(std::move(action));
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    std::shared_ptr<Event<>> running = _clicked;  // stays alive even if a callback replaces it
    running->Raise();
    return true;
}

Image* Button::TargetGraphic() const {
    if (Image* set = _targetGraphic.Get()) return set;
    return GetNode().GetBehaviour<Image>();
}

void Button::SetTargetGraphic(Image* image) { _targetGraphic = image; }

void Button::OnTap(Node& /*hit*/) {
    if (Click()) return;
    if (!_interactable && PanelGroup::AllowsInteraction(GetNode())) _refused.Raise();
}

// Under the short names of the automation interface.
DECK_MEMBERS(Button,
    DECK_SHOWN(interactable, self._interactable),
    DECK_SHOWN(operation, self._operation))

}  // namespace platform
