/*
 * Gives window tests an environment they can change and then restore, and turns points of the
 * game's screen into mouse presses on SDL's event queue.
 */
#include "support/OffscreenVideo.h"

#include <SDL.h>

#include <cstdlib>

namespace testing_support {

ScopedEnv::ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied into a string, since a later setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (_old) ::setenv(_name, _old->c_str(), 1);
    else ::unsetenv(_name);
}

platform::Vec2 WindowPointOf(const platform::sdl::WindowGeometry& g, platform::Vec2 screenPoint) {
    auto fit = platform::sdl::ScreenFit::Of(g.screen, g.outputWidth, g.outputHeight);
    // Screen y grows upwards and output y downwards, so a y of g.screen.y lands on fit.top.
    float px = fit.left + screenPoint.x * fit.scale, py = fit.top + (g.screen.y - screenPoint.y) * fit.scale;
    return {px * g.windowWidth / g.outputWidth, py * g.windowHeight / g.outputHeight};
}

bool PushPress(platform::Vec2 windowPoint) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(windowPoint.x);
    e.button.y = static_cast<int>(windowPoint.y);
    return SDL_PushEvent(&e) == 1;
}

bool PushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    return SDL_PushEvent(&quit) == 1;
}

}  // namespace testing_support
