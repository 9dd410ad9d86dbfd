#pragma once
// Turned (rotated, mirrored) copies of cached pictures, for SDL's software renderer: SDL turns the
// whole picture again on every draw (a tilted card of the field at a phone's pixel ratio is some
// 450 x 650 pixels, every frame it is redrawn). Here a picture turned by an angle is made once,
// smoothly (bilinear, with its clear surroundings), and kept while it is drawn; the game then
// copies it upright (PictureCopy.h). Turned pictures sit on whole pixels: the centre is rounded,
// so a tilted card that moves keeps its turned picture. A card that grows or shrinks is turned
// again every frame, so the turn is kept cheap: each row works only where the picture can reach,
// and inside one colour (most of a card) the blend of four equal pixels is taken as it is.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

struct TurnedPicture {
    SurfacePtr pixels;  // ARGB, straight alpha; null when nothing shows
    int left = 0, top = 0;  // its top-left corner, from the turned picture's centre pixel
    std::uint64_t lastUsed = 0;
};

class TurnedPictures {
public:
    // `source` of `picture` (an ARGB picture whose id is `pictureId`) turned clockwise by `angle`
    // degrees about its centre, mirrored top to bottom first when `mirrored`.
    const TurnedPicture& Get(std::uint64_t pictureId, const SDL_Surface& picture, const SDL_Rect& source, float angle,
                             bool mirrored);
    // Ends a frame: pictures not drawn for a few frames are dropped.
    void EndFrame();

    // The turned picture, built without the cache (also for tests).
    static TurnedPicture Build(const SDL_Surface& picture, const SDL_Rect& source, float angle, bool mirrored);

private:
    std::unordered_map<std::string, TurnedPicture> _pictures;
    std::uint64_t _frame = 1;
};

}  // namespace platform::sdl
