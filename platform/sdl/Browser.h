#pragma once
// What the window build does differently when it runs as a web page (built with emscripten), in
// one place; on the desktop each call is the plain desktop way or does nothing.
//
// - Frames: a page must hand control back to the browser after every frame, so RunFrames gives
//   the frame to the browser's animation-frame loop (emscripten_set_main_loop), which also paces
//   it; the desktop loops and waits out each frame itself. In the page, RunFrames never returns
//   to its caller: the caller's frame stays on the stack (emscripten keeps it) and the frames run
//   from the browser until `frame` answers false.
// - The canvas: the page's canvas fills the viewport (web/shell.html); the window is made as
//   large as the canvas's CSS size times the device pixel ratio, so every screen pixel is drawn.
// - Saves: the page's files live in memory; EndFrame copies every file of the given folders that
//   changed since the last call into the browser's local storage at once (web/storage.js), and
//   the page puts them back before the game starts. See docs/architecture.md, "The web build".
//   EndFrame also gives the page the frame's work time and marks the first drawn frame.
// - Pictures: ShowPixels puts only the changed parts of the window's picture on the canvas
//   (SDL's own update copies the whole 1170 x 2532 picture every frame).
// - Vibration: navigator.vibrate where the browser has it.
#include <filesystem>
#include <functional>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace platform::sdl::browser {

// True in the web build.
bool InPage();

// Calls `frame` until it answers false.
void RunFrames(std::function<bool()> frame);
// Whether the browser paces the frames (no waiting between frames on our side).
bool PacesFrames();

// The canvas's size in device pixels (CSS size x device pixel ratio); false outside a page.
bool CanvasPixels(int& width, int& height);

// A frame was drawn: the files of both folders become durable in the browser's storage, and the
// page records the frame. Nothing on the desktop, where every write is on disk already.
void EndFrame(const std::filesystem::path& dataFolder, const std::filesystem::path& prefsFolder);

// Puts the `parts` of `picture` (the window's surface, as large as the canvas) on the canvas;
// false when it cannot (outside a page, or another layout): SDL's own update is the way then.
// `opaque`: the unused byte of every pixel is 0xFF (the game drew all of the picture itself), so
// the canvas takes the parts straight from the game's memory; otherwise they are copied and made
// opaque on the way.
bool ShowPixels(const SDL_Surface& picture, const std::vector<SDL_Rect>& parts, bool opaque);

// Vibrates the phone for `milliseconds` through navigator.vibrate; false where there is none.
bool Vibrate(int milliseconds);

}  // namespace platform::sdl::browser
