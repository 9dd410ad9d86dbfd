/*
 * Asks the page whether a WebGL context is ready and tells it which renderer draws; built without
 * Emscripten, the answer is no and the name is ignored.
 */
#include "platform/sdl/PageWebGL.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::sdl::browser {

#ifdef __EMSCRIPTEN__

bool WebGLOffered() { return EM_ASM_INT({ return Module['preinitializedWebGLContext'] ? 1 : 0; }) != 0; }

void ShowRendererName(const std::string& name) {
    EM_ASM({ if (typeof DeckPage !== "undefined") DeckPage.renderer = UTF8ToString($0); }, name.c_str());
}

#else

bool WebGLOffered() { return false; }

void ShowRendererName(const std::string&) {}

#endif

}  // namespace platform::sdl::browser
