#pragma once
// One frame's drawing as a list of plain operations (fills and picture copies in output pixels),
// kept from frame to frame so that the renderer knows what changed: a frame whose list equals the
// last one's draws and presents nothing, and where the output keeps its pixels (SDL's software
// renderer drawing into a surface of ours) only the parts of the output that changed are drawn
// again. Those parts are the bounds of the operations found in only one of the two lists; the
// operations both lists share must come in the same order, or the whole output is drawn.
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace platform::sdl {

struct CachedTexture;

struct DrawOp {
    enum class Kind : std::uint8_t {
        Fill,        // `area` in `color` (blended unless opaque), inside `clip`
        Square,      // a particle square at `exact`, in `color`
        Copy,        // `source` of the picture onto `area` pixel for pixel, tinted by `color`
        CopyTurned,  // `source` of the picture onto `exact`, turned by `angle` degrees (mirrored)
    };
    Kind kind = Kind::Fill;
    bool mirrored = false;
    SDL_Color color{};
    SDL_Rect area{};
    SDL_Rect clip{};
    SDL_Rect source{};
    SDL_FRect exact{};
    float angle = 0;
    const CachedTexture* picture = nullptr;  // valid during the frame that recorded it
    std::uint64_t pictureId = 0;             // what is compared across frames
    SDL_Rect bounds{};                       // every output pixel the operation may touch

    bool SameAs(const DrawOp& other) const;
    std::uint64_t Hash() const;
};

class DrawList {
public:
    void Clear() {
        _ops.clear();
        _covers.clear();
    }
    // Adds an operation; its bounds are worked out here, cut to `clip` (nothing outside it is drawn).
    void Add(DrawOp op, const SDL_Rect& clip);
    const std::vector<DrawOp>& Ops() const { return _ops; }
    bool SameAs(const DrawList& other) const;
    // Whether operation `index` is wholly hidden inside `region` by a later opaque fill (a panel,
    // a band of a card): then drawing it there would change no pixel.
    bool Hidden(std::size_t index, const SDL_Rect& region) const;

    // The parts of `output` to draw again when `previous` was drawn there last (at most a few
    // rectangles, none overlapping another; empty when nothing changed). The whole output when
    // the shared operations changed order or the changes cover most of it.
    std::vector<SDL_Rect> ChangedSince(const DrawList& previous, const SDL_Rect& output) const;

private:
    struct Cover {
        std::size_t index;
        SDL_Rect area;  // every pixel of it is drawn over, opaque
    };

    std::vector<DrawOp> _ops;
    std::vector<Cover> _covers;  // the opaque fills large enough to hide something, in order
};

}  // namespace platform::sdl
