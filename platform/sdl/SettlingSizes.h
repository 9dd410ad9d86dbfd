#pragma once
// Which size to build a label's (or an emoji's) picture at when the graphics card can scale it
// smoothly: while its size changes from frame to frame (a scale tween: a card that pops in, a
// counter that pulses), a picture of each new size would be rendered and sent to the card anew
// every frame, the heaviest part of such frames. Instead the picture of its resting size (the
// node and its parents at scale 1) is built once and drawn scaled; once the size has held for a
// few frames, the picture is built at that size again, as sharp as ever. Sizes well above the
// resting one are built as they are (a resting picture blown up would blur).
#include <cstdint>
#include <unordered_map>

namespace platform::sdl {

class SettlingSizes {
public:
    // Frames a size must hold before its own picture is built.
    static constexpr int kSettleFrames = 3;
    // Largest drawn size, relative to the resting one, still drawn from the resting picture.
    static constexpr float kMostEnlarged = 1.25f;

    // The pixel size to build the picture of `key` at this frame, drawn at `drawn` pixels, whose
    // resting size is `resting`: `drawn` itself, or `resting` while the size moves.
    int BuildSize(const void* key, int drawn, int resting);
    // Ends a frame: what was not drawn in it is forgotten (it starts settled when it returns).
    void EndFrame();
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        int last = 0;        // the drawn size of the last frame
        int steadyFor = 0;   // frames it has held since
        std::uint64_t seen = 0;
    };
    std::unordered_map<const void*, Entry> _entries;
    std::uint64_t _frame = 1;
};

}  // namespace platform::sdl
