#pragma once
// Draws one frame of the engine onto an SDL renderer: the window's, or a software one for
// screenshots. The camera's screen (1080 x 1920 portrait) is fitted into the renderer's output,
// centred, keeping its proportions, with black bars beside it. The world layer is drawn first, through the main camera,
// then the overlay, whose units are screen pixels; inside a layer the active nodes are drawn in
// scene order, later ones on top, each node's elements in the order they were added:
//   Image           a (rounded) rectangle of the node's size, tinted by its colour, clipped by its
//                   fill; "emoji:X" draws the emoji fitted in; another picture name a card in a
//                   colour of its own; greyed while its button cannot be used
//   Text            the label, mixing plain text and colour emoji
//   Slider          the track, then its fill up to the value
//   ParticleEffect  its particles, as discs, squares or emoji
// Alphas multiply down through panel groups. Scale (also mirrored) and rotation about z follow
// the node's world placement; a node squeezed to nothing draws nothing.
//
// The renderer keeps fonts and caches of rendered pictures; it must be destroyed before the
// SDL renderer it draws on.
#include <memory>
#include <string_view>

#include "platform/Math.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {
class Engine;
class Node;
}

namespace platform::sdl {

class ShapeCache;
class TextCache;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* target, FontFiles fonts = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the output and draws the engine's current frame (without presenting it).
    void Draw(Engine& engine);

    // Behind everything the scene draws.
    Color Background() const { return _background; }
    void SetBackground(Color color) { _background = color; }

    // The surface the SDL renderer draws into when it is SDL's software renderer, or null (the
    // default: everything goes through SDL). With it, translucent fills are blended straight
    // into its pixels, several times faster than SDL blends them (see PixelFill.h).
    void SetDirectSurface(SDL_Surface* surface) { _direct = surface; }

    // A text (or emoji) rendered alone at `pixelSize`, outside the caches: for the window's icon.
    SurfacePtr TextPicture(std::string_view text, int pixelSize);

    // Cached pictures now held (for tests and the debug view).
    std::size_t CachedPictures() const;

private:
    struct Frame;
    struct Placement;

    void DrawNode(Frame& frame, const Node& node);
    void DrawShape(const Placement& at, Vec2 centre, Vec2 size, float radius, Color color, int fillMethod, float fill);
    // An upright rounded rectangle `radius` <= half its sides, of which the `visible` part (in its
    // own pixels) is drawn.
    void DrawRoundedRect(const Placement& at, Vec2 centre, int width, int height, int radius, Color color,
                         const SDL_Rect& visible);
    // Plain rectangles of the output in one colour, blended unless opaque, inside `clip`.
    void FillRects(const SDL_Rect* rects, int count, SDL_Color color, const SDL_Rect& clip);
    void DrawTexture(const Placement& at, Vec2 centre, SDL_Texture* texture, int width, int height, Color tint,
                     const SDL_Rect* source = nullptr);

    SDL_Renderer* _target;
    SDL_Surface* _direct = nullptr;
    SDL_Rect _view{};  // the part of the output the screen is drawn in; nothing lands outside it
    Fonts _fonts;
    std::unique_ptr<ShapeCache> _shapes;
    std::unique_ptr<TextCache> _texts;
    Color _background{0.11f, 0.13f, 0.17f, 1};
};

}  // namespace platform::sdl
