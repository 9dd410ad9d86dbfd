#pragma once
// How the page's picture is drawn. The page (web/shell.html) makes a WebGL context on the canvas
// before the game starts, where the browser has WebGL and the address does not ask for the
// software picture (?draw=software); the window then draws through SDL's GL ES 2 renderer on it,
// so fills and picture copies are the graphics card's work and the page's main thread only
// issues them. Without it the page keeps the software picture (Browser.h, ShowPixels).
// On the desktop neither is offered: the window keeps its own choice (Window.h).
#include <string>

namespace platform::sdl::browser {

// Whether the page made a WebGL context on the canvas for the game to draw through.
bool WebGLOffered();

// Tells the page which SDL renderer draws its picture (DeckPage.renderer: "opengles2",
// "software"), for its test and benchmark. Nothing on the desktop.
void ShowRendererName(const std::string& name);

}  // namespace platform::sdl::browser
