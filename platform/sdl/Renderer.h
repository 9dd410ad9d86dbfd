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
// Each frame is first written down as a list of fills and picture copies (platform/sdl/DrawList.h)
// and compared with the last frame's: a frame that would look the same draws nothing; where the
// output keeps its pixels (a direct surface, or SetOutputKeepsPixels) only the parts that changed
// are drawn again.
//
// The renderer keeps fonts and caches of rendered pictures; it must be destroyed before the
// SDL renderer it draws on.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {
class Engine;
class Node;
}

namespace platform::sdl {

class PaddedTextures;
class SettlingSizes;
class ShapeCache;
class TextCache;
class TurnedPictures;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* target, FontFiles fonts = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws what changed of the engine's current frame since the last call (without presenting
    // it); false when nothing did and nothing was drawn. The first frame, a frame after
    // Invalidate or a new output size is drawn whole. A label changing size from frame to frame
    // may be drawn from an in-between picture (TextCache.h); `sharp` renders every one at its
    // size (screenshots).
    bool Draw(Engine& engine, bool sharp = false);
    // The parts of the output the last Draw drew (the whole output, a few rectangles, or none).
    const std::vector<SDL_Rect>& DrawnRegions() const { return _drawn; }
    // Whether every pixel of the direct surface was last drawn by the game itself (PixelFill.h,
    // PictureCopy.h), none by SDL: then the byte no channel uses is 0xFF all over.
    bool PictureIsOpaque() const { return _direct != nullptr && !_sdlDrewOnSurface; }
    // The next frame is drawn whole: the output lost its pixels (uncovered, or a new surface).
    void Invalidate() { _invalid = true; }

    // Behind everything the scene draws.
    Color Background() const { return _background; }
    void SetBackground(Color color) { _background = color; }

    // The surface the SDL renderer draws into when it is SDL's software renderer, or null (the
    // default: everything goes through SDL). With it, translucent fills are blended straight
    // into its pixels, several times faster than SDL blends them (see PixelFill.h).
    // Its pixels must stay as the renderer left them: later frames draw only what changed.
    // Pictures built from then on keep their pixels, copied into it by the game itself.
    void SetDirectSurface(SDL_Surface* surface);

    // Whether the output keeps its pixels between frames without a direct surface (the page's
    // WebGL canvas, made to keep its drawing buffer): then, as with a direct surface, only the
    // parts that changed are drawn again, clipped to them.
    void SetOutputKeepsPixels(bool keeps) {
        if (keeps != _outputKeepsPixels) _invalid = true;
        _outputKeepsPixels = keeps;
    }

    // A text (or emoji) rendered alone at `pixelSize`, outside the caches: for the window's icon.
    SurfacePtr TextPicture(std::string_view text, int pixelSize);

    // Cached pictures now held (for tests and the debug view).
    std::size_t CachedPictures() const;

private:
    struct Frame;
    struct Placement;

    // Writes the frame down into _list.
    void Record(Engine& engine, const SDL_Rect& output);
    void DrawNode(Frame& frame, const Node& node);
    void DrawShape(const Placement& at, Vec2 centre, Vec2 size, float radius, Color color, int fillMethod, float fill);
    // An upright rounded rectangle `radius` <= half its sides, of which the `visible` part (in its
    // own pixels) is drawn.
    void DrawRoundedRect(const Placement& at, Vec2 centre, int width, int height, int radius, Color color,
                         const SDL_Rect& visible);
    // Plain rectangles of the output in one colour, blended unless opaque, inside `clip`.
    void FillRects(const SDL_Rect* rects, int count, SDL_Color color, const SDL_Rect& clip);
    void DrawTexture(const Placement& at, Vec2 centre, const CachedTexture* picture, int width, int height,
                     Color tint, const SDL_Rect* source = nullptr);
    // The whole picture drawn `scale` times its size about `centre`, smoothly (a graphics card's
    // renderer only: see _scalesPictures).
    void DrawScaledTexture(const Placement& at, Vec2 centre, const CachedTexture* picture, float scale, Color tint);
    // `source` of the picture copied pixel for pixel onto `target` of the output.
    void Copy(const CachedTexture* picture, const SDL_Rect& source, const SDL_Rect& target, Color tint);
    // Draws one written-down operation, only inside `region`.
    void Execute(const DrawOp& op, const SDL_Rect& region);
    void ClipTo(const SDL_Rect& clip);

    SDL_Renderer* _target;
    SDL_Surface* _direct = nullptr;
    SDL_Rect _view{};  // the part of the output the screen is drawn in; nothing lands outside it
    Fonts _fonts;
    std::unique_ptr<ShapeCache> _shapes;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<TurnedPictures> _turned;
    std::unique_ptr<SettlingSizes> _settling;
    std::unique_ptr<PaddedTextures> _padded;  // turned and scaled pictures on a graphics card
    // A graphics card's renderer (the page's WebGL), which scales pictures smoothly: labels whose
    // size moves are drawn scaled from their resting picture (SettlingSizes.h). SDL's software
    // renderer scales without smoothing, so it always builds pictures at their drawn size.
    bool _scalesPictures = false;
    bool _outputKeepsPixels = false;
    Color _background{0.11f, 0.13f, 0.17f, 1};
    DrawList _list, _previous;  // this frame's operations, the last drawn frame's
    std::vector<SDL_Rect> _drawn;
    SDL_Rect _lastOutput{};
    bool _invalid = true;
    SDL_Rect _clip{};  // the SDL renderer's clip while a frame is drawn
    bool _clipSet = false;
    bool _sdlDrewOnSurface = false;  // since the last whole frame the game drew all by itself
    bool _sdlDrewThisFrame = false;
};

}  // namespace platform::sdl
