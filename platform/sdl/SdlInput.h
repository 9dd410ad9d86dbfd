#pragma once
// Turns the window's SDL events into the engine's input. A press of the left mouse button or a
// finger on the screen becomes a tap at the screen point under it, and the primary pointer going
// down; keys A-Z, 0-9, Space and Escape go down under the names the game uses. Escape and closing
// the window ask the game to end (in a web page, Escape does not: the tab is closed instead).
//
// Window points become screen points through the renderer's fit (ScreenFit.h). A press on a bar
// beside the screen is a pointer press that hits nothing (no tap).
//
// A touch reaches the game once: SetHints keeps SDL from turning touches into mouse presses and
// mouse presses into touches, and mouse events that SDL made up from a touch are ignored anyway.
// Touches of a touchpad are not taps (its click arrives as a mouse press).
#include <optional>

#include <SDL.h>

#include "platform/Node.h"  // Input.h needs the whole Node for its taps on objects
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/sdl/ScreenFit.h"

namespace platform::sdl {

// The game's name of a key, empty for keys the game does not know.
std::optional<Key> KeyName(SDL_Keycode key);

class SdlInput {
public:
    // Whether the touch device draws on the screen itself (not a touchpad).
    using TouchKindTest = bool (*)(SDL_TouchID device);

    explicit SdlInput(TouchKindTest isScreenTouch = &IsScreenTouch) : _isScreenTouch(isScreenTouch) {}

    // Sets the hints that keep touches and mouse presses apart; call before SDL's video starts.
    static void SetHints();
    static bool IsScreenTouch(SDL_TouchID device);

    // Queues what one event means for the game into `input`.
    void Translate(const SDL_Event& event, const WindowGeometry& geometry, Input& input);
    // True once the player pressed Escape or closed the window.
    bool QuitRequested() const { return _quitRequested; }
    // Whether the window is out of sight: minimised or hidden (in a web page: the page is
    // hidden, another app or tab in front, the phone locked), until it is shown again.
    bool Hidden() const { return _hidden; }

private:
    void Press(std::optional<Vec2> screenPoint, Input& input);

    TouchKindTest _isScreenTouch;
    bool _quitRequested = false;
    bool _hidden = false;
};

}  // namespace platform::sdl
