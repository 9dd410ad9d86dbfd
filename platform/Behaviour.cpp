/*
 * Switches a behaviour on and off, and passes its delayed calls and routines to the engine with
 * itself as owner, reaching the engine through the node, which must therefore be set first.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/Node.h"

namespace platform {

Engine& Behaviour::GetEngine() const { return *_node->GetEngine(); }

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && _node && _node->ActiveInHierarchy() && !_node->IsDestroyPending();
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    Node::StructureChanged();
    _enabled = enabled;
    // Until the behaviour is created only the flag changes; _created is tested first because _node
    // starts out null.
    if (!_created || !_node->IsLive() || _node->IsDestroyPending()) return;
    if (enabled && _node->ActiveInHierarchy() && !_inEnabledState) {
        // Set before the callback, so an OnEnabled that disables its own behaviour still gets
        // OnDisabled.
        _inEnabledState = true;
        OnEnabled();
    } else if (!enabled && _inEnabledState) {
        _inEnabledState = false;
        OnDisabled();
    }
}

nlohmann::ordered_json Behaviour::ReferenceValue() const { return _node->Path(); }

void Behaviour::Invoke(double delay, std::function<void()> action, TimeKind time) {
    GetEngine().Invoke(*this, delay, std::move(action), time);
}

void Behaviour::StartRoutine(Routine routine) { GetEngine().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopAllRoutines() { GetEngine().StopRoutines(*this); }

}  // namespace platform
