#pragma once
// The window build's link opener: addresses the base class accepted (http and https only) go to
// the system's default handler through SDL_OpenURL. A handler that cannot be started writes one
// error line; the game goes on.
#include <string>

#include "platform/LinkOpener.h"

namespace platform::sdl {

class SdlLinks final : public LinkOpener {
public:
    // How an address reaches the system: SDL_OpenURL, or a stand-in for tests. 0 is success.
    using Launcher = int (*)(const char* url);

    SdlLinks();
    explicit SdlLinks(Launcher launcher) : _launcher(launcher) {}

protected:
    void Launch(const std::string& url) override;

private:
    Launcher _launcher;
};

}  // namespace platform::sdl
