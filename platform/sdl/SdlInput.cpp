/*
 * Translate takes one SDL event at a time and either queues input or changes a flag for the owner
 * to read afterwards. Mouse and finger presses are both brought to window points, mapped by the
 * geometry and handed to Press; keys go through KeyName. The quit flag is never cleared here,
 * while the hidden flag follows the latest window event.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/sdl/Browser.h"

namespace platform::sdl {

std::optional<Key> KeyName(SDL_Keycode key) {
    // SDL's letter codes run without gaps, so the offset picks the capital: SDLK_c is 2 past
    // SDLK_a and gives "C".
    if (key >= SDLK_a && key <= SDLK_z) return Key(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return Key(1, static_cast<char>('0' + (key - SDLK_0)));
    // The keypad's digits run 1..9 then 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Key(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    if (key == SDLK_KP_0) return Key("0");
    if (key == SDLK_SPACE) return Key("Space");
    // A phone's back button arrives as AC_BACK: the game reads it as Escape.
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return Key("Escape");
    return std::nullopt;
}

void SdlInput::SetHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

bool SdlInput::IsScreenTouch(SDL_TouchID device) {
    return SDL_GetTouchDeviceType(device) == SDL_TOUCH_DEVICE_DIRECT;
}

void SdlInput::Press(std::optional<Vec2> screenPoint, Input& input) {
    input.QueuePointerDown();
    if (screenPoint) input.QueueTapAt(*screenPoint);
}

void SdlInput::Translate(const SDL_Event& event, const WindowGeometry& geometry, Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            _quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _quitRequested = true;
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    _hidden = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    _hidden = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // Mouse positions are whole window points; the added half aims at the point's middle,
            // so a click at 0, 0 is read at 0.5, 0.5.
            Press(geometry.ToScreen({event.button.x + 0.5f, event.button.y + 0.5f}), input);
            break;
        case SDL_FINGERDOWN: {
            if (!_isScreenTouch(event.tfinger.touchId)) break;
            // Finger positions are fractions of the window.
            Vec2 point{event.tfinger.x * static_cast<float>(geometry.windowWidth),
                       event.tfinger.y * static_cast<float>(geometry.windowHeight)};
            // A finger at 0.5 across a window 400 points wide lands at 200; the fraction needs no
            // added half.
            Press(geometry.ToScreen(point), input);
            break;
        }
        case SDL_KEYDOWN: {
            // A held key keeps sending downs; dropping the repeats queues it once per press.
            if (event.key.repeat != 0) break;
            std::optional<Key> name = KeyName(event.key.keysym.sym);
            if (!name) break;
            // A page is closed with its tab: there Escape is only a key.
            if (*name == "Escape" && !browser::InPage()) _quitRequested = true;
            // Escape is queued as a key even when it has just set the quit flag.
            input.QueueKeyDown(std::move(*name));
            break;
        }
        default:
            break;
    }
}

}  // namespace platform::sdl
