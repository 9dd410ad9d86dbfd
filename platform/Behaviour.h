#pragma once
// A behaviour: a piece of game logic attached to a node. The node owns it. The engine calls it
// through its lifecycle, in this order (docs/architecture.md has the whole frame):
//
//   OnCreated     once, when the behaviour joins the live game (scene start, a copy made from a
//                 template, or AddBehaviour on a live node)
//   OnEnabled     right after OnCreated when active, and whenever it becomes active again
//   OnFirstFrame  once, at the start of its first frame, before its first OnFrame
//   OnFrame       every frame
//   OnAfterFrame  every frame, after every behaviour's OnFrame, routines, delayed calls and tweens
//   OnDisabled    when it stops being active (node deactivated, behaviour disabled, destroyed)
//   OnDestroyed   once, at the end of the frame in which it was destroyed
//
// A behaviour whose node was destroyed gets no further callbacks but OnDisabled and OnDestroyed.
// Delayed calls and routines started here belong to this behaviour and end with it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/Routine.h"
#include "platform/Weak.h"

namespace platform {

class Engine;
class Members;
class Node;

// How an operation called by name answers later (a reward handed to its callback): one line of text.
using OperationReply = std::function<void(const std::string&)>;

class Behaviour : public Tracked {
public:
    Behaviour() = default;
    virtual ~Behaviour() = default;

    Node& GetNode() const { return *_node; }
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // The class name under which selectors find this behaviour, and the class chain above it.
    virtual std::string_view TypeName() const { return "Behaviour"; }
    virtual bool IsKind(std::string_view typeName) const { return typeName == "Behaviour"; }

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnDestroyed() {}

    // A tap that hit `hit`, this behaviour's node or a node below it (see Engine::DeliverTap).
    virtual bool HandlesTaps() const { return false; }
    virtual void OnTap(Node& /*hit*/) {}

    // The behaviour's fields and properties under the game's own names, for the automation
    // runner and the debug view; a kind defines it with DECK_MEMBERS (platform/Members.h).
    virtual void DescribeMembers(Members& /*members*/) const {}
    // Runs the operation of that name that buttons and scripts may call without arguments
    // ("ShowBannerAd"); `reply` receives what it reports later. Returns whether there is one.
    virtual bool CallOperation(std::string_view /*name*/, const OperationReply& /*reply*/) { return false; }
    // How a reference to this behaviour prints: its node's path, unless the kind says otherwise.
    virtual nlohmann::ordered_json ReferenceValue() const;

    // Calls `action` after `delay` seconds, unless this behaviour is destroyed first.
    void Invoke(double delay, std::function<void()> action, TimeKind time = TimeKind::Game);
    // Starts a routine owned by this behaviour; it runs at once up to its first wait.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // The per-frame hooks the behaviour's class has of its own (FrameHooksOf): the frame loop calls
    // only those, the others being the empty ones above.
    static constexpr std::uint8_t HasOnFrame = 1, HasOnAfterFrame = 2;
    std::uint8_t FrameHooks() const { return _frameHooks; }

private:
    friend class Node;
    friend class Engine;

    Node* _node = nullptr;
    std::uint8_t _frameHooks = HasOnFrame | HasOnAfterFrame;  // set for its class when it is added
    bool _enabled = true;
    bool _created = false;
    bool _inEnabledState = false;  // OnEnabled ran and OnDisabled has not yet
    bool _started = false;         // OnFirstFrame ran
};

// Which per-frame hooks class T declares itself or inherits from a class between it and Behaviour.
// `&T::OnFrame` names Behaviour's own empty hook exactly when no class on the way overrides it; a
// hook that cannot be named from here (declared private or protected) is an override too.
template <typename T>
constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>; })
        hooks |= Behaviour::HasOnFrame;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAfterFrame), void (Behaviour::*)()>; })
        hooks |= Behaviour::HasOnAfterFrame;
    return hooks;
}

// Declares a behaviour's class name for selectors, and its base for "a base matches subclasses"
// and for the members printed before its own (DECK_MEMBERS).
#define DECK_BEHAVIOUR(Type, Base)                                                               \
public:                                                                                          \
    using DeckBase = Base;                                                                       \
    static constexpr std::string_view StaticTypeName = #Type;                                    \
    std::string_view TypeName() const override { return #Type; }                                 \
    bool IsKind(std::string_view typeName) const override { return typeName == #Type || Base::IsKind(typeName); }

}  // namespace platform
