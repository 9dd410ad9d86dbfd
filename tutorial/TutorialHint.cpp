/*
 * Each frame, moves the pointer to the current target and eases its alpha towards shown or hidden.
 */
#include "tutorial/TutorialHint.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/ui/PanelGroup.h"

namespace tutorial {

platform::Node* TutorialHint::Target() const {
    // Calling an empty std::function throws, so an unset finder counts as no target.
    platform::Node* target = _target ? _target() : nullptr;
    if (!target || target->IsDestroyPending() || !target->ActiveInHierarchy()) return nullptr;
    return target;
}

void TutorialHint::OnAfterFrame() {
    platform::PanelGroup* pointer = _pointer.Get();
    if (!pointer) return;
    platform::Node* target = Target();
    // Without a target the position stays put, so the pointer fades out where it last stood.
    if (target) pointer->GetNode().SetWorldPosition(target->WorldPosition() + _pointerOffset);
    const float step = PointerFadeSpeed * static_cast<float>(GetEngine().GetTime().DeltaTime());
    // At 4 per second, a 0.05 s frame changes alpha by 0.2; the clamp stops it at 0 or 1.
    pointer->SetAlpha(std::clamp(pointer->Alpha() + (target ? step : -step), 0.0f, 1.0f));
}

DECK_MEMBERS(TutorialHint,
    DECK_SCENE_FIELD(_pointer),
    DECK_FIELD(_pointerOffset),
    DECK_SHOWN(target, self.Target()))

}  // namespace tutorial
