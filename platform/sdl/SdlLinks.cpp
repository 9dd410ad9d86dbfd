/*
 * Passes an address to the launcher, SDL_OpenURL by default, and logs an error when the result is
 * not 0.
 */
#include "platform/sdl/SdlLinks.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform::sdl {

SdlLinks::SdlLinks() : _launcher(&SDL_OpenURL) {}

void SdlLinks::Launch(const std::string& url) {
    if (_launcher(url.c_str()) != 0) Log::Error("Could not open '" + url + "': " + SDL_GetError());
}

}  // namespace platform::sdl
