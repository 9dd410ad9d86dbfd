/*
 * Listens to the start window while enabled and, on its click, starts each listed object that can
 * be started.
 */
#include "battle/StartAction.h"

#include "battle/StartWindow.h"
#include "platform/Members.h"
#include "platform/Node.h"

namespace battle {

void StartAction::OnEnabled() {
    if (_startWindow) _startWindow->Clicked.Subscribe(this, [this] { Activate(); });
}

void StartAction::OnDisabled() {
    if (_startWindow) _startWindow->Clicked.Unsubscribe(this);
}

void StartAction::Activate() {
    if (_startableObjects.empty()) return;
    // Iterates over a copy, so a start action that changes the list cannot upset the loop.
    std::vector<platform::Weak<platform::Node>> objects = _startableObjects;
    // Objects that are gone or not startable are skipped.
    for (auto& object : objects)
        if (object)
            if (auto* startable = object->GetBehaviour<IStartable>()) startable->StartGameAction();
}

DECK_MEMBERS(StartAction,
    DECK_SCENE_FIELD(_startWindow),
    DECK_FIELD(_startableObjects))

}  // namespace battle
