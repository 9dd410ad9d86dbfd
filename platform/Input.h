#pragma once
// Input of one frame: taps waiting to be delivered, whether the primary pointer (a touch or the
// left mouse button) went down, and which keys went down. Backends and the automation runner
// queue what happens; the engine turns the queue into this frame's state at the frame's start.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {

class Node;

// Key names as the automation runner spells them: "A".."Z", "0".."9", "Space", "Escape".
using Key = std::string;

class Input {
public:
    struct Tap {
        std::optional<Vec2> screenPoint;  // a tap at a screen point, hit-tested
        Weak<Node> hit;                   // or a tap whose topmost hit object is given
    };

    void QueueTapAt(Vec2 screenPoint) { _queuedTaps.push_back({screenPoint, {}}); }
    void QueueTapOn(Node* hit) { _queuedTaps.push_back({std::nullopt, hit}); }
    void QueuePointerDown() { _queuedPointerDown = true; }
    void QueueKeyDown(Key key) { _queuedKeys.insert(std::move(key)); }

    bool PointerPressedThisFrame() const { return _pointerPressed; }
    // The press of this frame landed on a panel over the game (the consent form, a full-screen
    // ad): like a system dialog, it keeps the press from the game's own polling.
    void TakePointerPress() { _pointerPressed = false; }
    bool KeyPressedThisFrame(const Key& key) const { return _keysPressed.count(key) != 0; }

    // Moves the queue into this frame's state; returns the taps to deliver now.
    std::vector<Tap> BeginFrame() {
        _pointerPressed = _queuedPointerDown || !_queuedTaps.empty();
        _keysPressed = std::move(_queuedKeys);
        _queuedKeys.clear();
        _queuedPointerDown = false;
        return std::exchange(_queuedTaps, {});
    }

private:
    std::vector<Tap> _queuedTaps;
    bool _queuedPointerDown = false;
    std::set<Key> _queuedKeys;
    bool _pointerPressed = false;
    std::set<Key> _keysPressed;
};

}  // namespace platform
