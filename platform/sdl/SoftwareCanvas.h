#pragma once
// A picture in memory that the renderer draws frames onto with SDL's software renderer: no
// window and no video driver needed. Screenshots use it, and tests read its pixels.
#include <memory>

#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height, FontFiles fonts = {});
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // False when SDL could not make the picture or its renderer; nothing is drawn then.
    bool Valid() const { return _renderer != nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // Draws the engine's current frame into the picture, all of it, every label rendered sharp at
    // its size (screenshots).
    void Draw(Engine& engine);
    // Draws only what changed since the last frame drawn, as the window does; false when nothing did.
    bool DrawChanges(Engine& engine);
    SDL_Surface* Surface() const { return _surface.get(); }
    // The colour of one pixel (x right, y down from the top-left corner).
    SDL_Color PixelAt(int x, int y) const;
    Renderer* GetRenderer() const { return _renderer.get(); }

private:
    int _width, _height;
    SurfacePtr _surface;
    RendererPtr _target;
    std::unique_ptr<Renderer> _renderer;  // before _target in destruction: it holds textures of it
};

}  // namespace platform::sdl
