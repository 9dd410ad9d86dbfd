#include "platform/sdl/Screenshot.h"

#include <cmath>
#include <memory>
#include <string>

#include <SDL_image.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace platform::sdl {

bool SaveScreenshot(Engine& engine, const std::filesystem::path& file) {
    // The picture is the display: the screen fitted into it, with bars beside a screen narrower
    // than the display.
    Vec2 display = engine.MainCamera().DisplaySize();
    int width = static_cast<int>(std::lround(display.x)), height = static_cast<int>(std::lround(display.y));
    // One canvas for the whole run: fonts and cached pictures are kept between screenshots.
    static std::unique_ptr<SoftwareCanvas> canvas;
    if (!canvas || canvas->Width() != width || canvas->Height() != height)
        canvas = std::make_unique<SoftwareCanvas>(width, height);
    if (!canvas->Valid()) {
        Log::Error("Screenshot '" + file.string() + "' not written: no picture of " + std::to_string(width) + " x " +
                   std::to_string(height) + " (" + SDL_GetError() + ")");
        return false;
    }
    canvas->Draw(engine);
    if (file.has_parent_path()) {
        std::error_code ignored;  // a folder that cannot be made shows as the write's own error
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (IMG_SavePNG(canvas->Surface(), file.string().c_str()) != 0) {
        Log::Error("Screenshot '" + file.string() + "' not written: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform::sdl
