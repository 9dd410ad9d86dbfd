#include "platform/sdl/Browser.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <utility>

// Puts the part (x, y, w, h) of an opaque picture of the canvas's size, its rows one after the
// other, on the canvas straight from the game's memory: no copy on the way.
EM_JS(void, deck_show_opaque_part, (const void* pixels, int width, int height, int x, int y, int w, int h), {
    var canvas = Module['canvas'];
    if (!canvas || canvas.width !== width || canvas.height !== height) return;
    var context = Module.deckContext;
    if (!context || Module.deckContextCanvas !== canvas) {
        context = Module.deckContext = canvas.getContext('2d');
        Module.deckContextCanvas = canvas;
    }
    var image = Module.deckImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels || image.width !== width ||
        image.height !== height)
        image = Module.deckImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                                 width, height);
    context.putImageData(image, 0, 0, x, y, w, h);
});

// Puts the part (x, y, w, h) of a picture of the canvas's size, 32 bits a pixel with red in the
// low byte, on the canvas: row by row into a picture of the part's size, made opaque.
EM_JS(void, deck_show_part, (const void* pixels, int width, int height, int pitch, int x, int y, int w, int h), {
    var canvas = Module['canvas'];
    if (!canvas || canvas.width !== width || canvas.height !== height) return;
    var context = Module.deckContext;
    if (!context || Module.deckContextCanvas !== canvas) {
        context = Module.deckContext = canvas.getContext('2d');
        Module.deckContextCanvas = canvas;
    }
    var part = context.createImageData(w, h);
    var target = new Uint32Array(part.data.buffer);
    var first = pixels >> 2, stride = pitch >> 2;
    for (var row = 0; row < h; ++row) {
        var from = first + (y + row) * stride + x;
        target.set(HEAPU32.subarray(from, from + w), row * w);
    }
    for (var i = 0, n = w * h; i < n; ++i) target[i] |= 0xFF000000;
    context.putImageData(part, x, y);
});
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

bool ShowPixels(const SDL_Surface& picture, const std::vector<SDL_Rect>& parts, bool opaque) {
    // SDL's window picture in a page: 32 bits, red in the low byte, the top byte unused.
    if (picture.format->BytesPerPixel != 4 || picture.format->Rmask != 0xFFu || picture.format->Gmask != 0xFF00u ||
        picture.format->Bmask != 0xFF0000u || picture.pitch % 4 != 0)
        return false;
    opaque = opaque && picture.pitch == picture.w * 4;
    for (const SDL_Rect& part : parts) {
        SDL_Rect inside, whole{0, 0, picture.w, picture.h};
        if (!SDL_IntersectRect(&part, &whole, &inside)) continue;
        if (opaque) deck_show_opaque_part(picture.pixels, picture.w, picture.h, inside.x, inside.y, inside.w, inside.h);
        else deck_show_part(picture.pixels, picture.w, picture.h, picture.pitch, inside.x, inside.y, inside.w, inside.h);
    }
    return true;
}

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

bool ShowPixels(const SDL_Surface&, const std::vector<SDL_Rect>&, bool) { return false; }

bool Vibrate(int) { return false; }

#endif

}  // namespace platform::sdl::browser
