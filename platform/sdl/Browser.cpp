#include "platform/sdl/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <utility>
#endif

namespace platform::sdl::browser {

#ifdef __EMSCRIPTEN__

namespace {

// The frame of the running loop: set once, for the rest of the page's life.
std::function<bool()>& LoopFrame() {
    static std::function<bool()> frame;
    return frame;
}

// When the browser started the running frame; 0 outside the loop.
double frameStart = 0;

void RunLoopFrame() {
    frameStart = emscripten_get_now();
    if (!LoopFrame()()) emscripten_cancel_main_loop();
}

}  // namespace

bool InPage() { return true; }

void RunFrames(std::function<bool()> frame) {
    LoopFrame() = std::move(frame);
    // 0 frames per second: the browser's animation frames; true: this call does not return.
    emscripten_set_main_loop(&RunLoopFrame, 0, true);
}

bool PacesFrames() { return true; }

bool CanvasPixels(int& width, int& height) {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    double ratio = emscripten_get_device_pixel_ratio();
    width = static_cast<int>(std::lround(cssWidth * ratio));
    height = static_cast<int>(std::lround(cssHeight * ratio));
    return width > 0 && height > 0;
}

void EndFrame(const std::filesystem::path& dataFolder, const std::filesystem::path& prefsFolder) {
    double work = frameStart > 0 ? emscripten_get_now() - frameStart : 0;
    EM_ASM({ DeckPage.frameShown([ UTF8ToString($0), UTF8ToString($1) ], $2); }, dataFolder.c_str(),
           prefsFolder.c_str(), work);
}

void ShowGameTime(double gameSeconds) { EM_ASM({ DeckPage.gameTime = $0; }, gameSeconds); }

bool Vibrate(int milliseconds) {
    return EM_ASM_INT({
        if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
        return navigator.vibrate($0) ? 1 : 0;
    }, milliseconds) != 0;
}

#else

bool InPage() { return false; }

void RunFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool PacesFrames() { return false; }

bool CanvasPixels(int&, int&) { return false; }

void EndFrame(const std::filesystem::path&, const std::filesystem::path&) {}

void ShowGameTime(double) {}

bool Vibrate(int) { return false; }

#endif

}  // namespace platform::sdl::browser
