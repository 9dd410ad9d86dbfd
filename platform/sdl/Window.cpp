#include "platform/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/sdl/Browser.h"
#include "platform/sdl/PageWebGL.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {
namespace {

constexpr int kMinimumWidth = 270, kMinimumHeight = 480;

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

// The default size shrunk to 90 % of the usable height of a display too small for it.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    // In 64 bits: a virtual display may report a usable height near the int limit.
    const long long tallest = usable.h * 9LL / 10;
    if (height <= tallest) return;
    width = std::max(kMinimumWidth, static_cast<int>(width * tallest / height));
    height = std::max(kMinimumHeight, static_cast<int>(tallest));
}

// One of SDL's render drivers by name ("software", "opengles2"; an index skips SDL_RENDER_DRIVER),
// or -1.
int DriverIndex(std::string_view name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string_view(info.name) == name) return i;
    }
    return -1;
}

// X11's input method reads the locale's table of compose sequences (some 5700 lines for
// en_US.UTF-8) when SDL's video starts: about 6 ms of the way to the first frame. The game reads
// keys, never composed text, so while it lives video starts with an empty table
// (XCOMPOSEFILE=/dev/null); the variable is given back afterwards, so nothing the game opens
// later (a browser for a link) inherits it. No other thread runs yet.
class EmptyComposeTable {
public:
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    EmptyComposeTable() {
        if (const char* previous = std::getenv(kVariable)) _previous = previous;
        setenv(kVariable, "/dev/null", 1);
    }
    ~EmptyComposeTable() {
        if (_previous) setenv(kVariable, _previous->c_str(), 1);
        else unsetenv(kVariable);
    }

private:
    static constexpr const char* kVariable = "XCOMPOSEFILE";
    std::optional<std::string> _previous;
#endif
};

}  // namespace

void Window::ShowMessage(const std::string& title, const std::string& text) {
    if (!DisplayConfigured()) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    // SDL's own box (X11's needs the core fonts; without them SDL tries zenity): the same line is on
    // standard error whatever happens here.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::DisplayConfigured() {
#if defined(_WIN32) || defined(__APPLE__) || defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    return true;
#else
    return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
#endif
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (!DisplayConfigured()) return fail("neither DISPLAY nor WAYLAND_DISPLAY is set");
    SdlInput::SetHints();
    // With the software renderer, the picture goes to the window as it is; SDL would otherwise
    // open an OpenGL context just to present it (on Linux: to find out whether that pays), which
    // costs a tenth of a second and, on a machine without a graphics card, some 90 MB.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<Window> window(new Window());
    std::optional<EmptyComposeTable> emptyCompose(std::in_place);  // until the window has its input context
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    window->_videoStarted = true;

    int width = settings.width, height = settings.height;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    const bool webgl = browser::WebGLOffered();
    if (browser::CanvasPixels(width, height)) {
        // A page: the window is the canvas at device pixels, shown at its CSS size by the page.
        // SDL's own high-density mode would draw the picture into a corner of such a canvas, and
        // its resizing would set the canvas back to CSS pixels: PollEvents follows the page.
        // Where the page made a WebGL context on the canvas, the window draws through it.
        flags = webgl ? SDL_WINDOW_OPENGL : 0;
    } else {
        FitToDisplay(width, height);
    }
    window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, flags);
    emptyCompose.reset();
    if (!window->_window) return fail(std::string("SDL window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window->_window, kMinimumWidth, kMinimumHeight);

    // SDL's software renderer unless SDL_RENDER_DRIVER names another: the game fills its picture
    // directly (PixelFill.h) and draws a 540 x 960 frame in about 2.3 ms, while an OpenGL context
    // adds a tenth of a second to the start and, on a machine without a graphics card (Mesa),
    // some 90 MB and slower frames. No vsync: the driver paces frames to the game's frame rate.
    //
    // A page with WebGL draws through SDL's GL ES 2 renderer instead: a whole 1170 x 2532 frame
    // drawn in software costs a phone's main thread tens of milliseconds when most of the screen
    // moves (a card flying over the field, a window fading in), while the GL renderer only issues
    // the fills and copies. With vsync, as the
    // browser's animation frames pace the game anyway: without it emscripten's EGL would move the
    // frame loop off the animation frames onto timers.
    if (webgl) {
        // Batched: SDL sends a frame's draws to WebGL together at its end, not one at a time (it
        // leaves batching off for a renderer picked by its index unless asked).
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window->_target = SDL_CreateRenderer(window->_window, DriverIndex("opengles2"),
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!window->_target) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        window->_target = SDL_CreateRenderer(window->_window, -1, 0);
    }
    if (!window->_target) window->_target = SDL_CreateRenderer(window->_window, DriverIndex("software"), 0);
    if (!window->_target) return fail(std::string("SDL renderer: ") + SDL_GetError());
    window->_renderer = std::make_unique<Renderer>(window->_target);
    if (SurfacePtr icon = window->_renderer->TextPicture(settings.icon, 64)) SDL_SetWindowIcon(window->_window, icon.get());
    window->_software = window->RendererName() == "software";
    // The page's WebGL context keeps its drawing buffer (web/shell.html): frames draw only what
    // changed there too, so the graphics card (a phone's, or the browser's software one) fills
    // only those parts.
    window->_renderer->SetOutputKeepsPixels(webgl && !window->_software);
    browser::ShowRendererName(window->RendererName());
    window->_input = std::make_unique<SdlInput>();
    return window;
}

Window::~Window() {
    _renderer.reset();
    if (_target) SDL_DestroyRenderer(_target);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowGeometry Window::Geometry(Engine& engine) const {
    WindowGeometry geometry;
    SDL_GetWindowSize(_window, &geometry.windowWidth, &geometry.windowHeight);
    SDL_GetRendererOutputSize(_target, &geometry.outputWidth, &geometry.outputHeight);
    geometry.screen = engine.MainCamera().ScreenSize();
    return geometry;
}

void Window::PollEvents(Engine& engine) {
    // A page turned or resized: the canvas takes the new size at device pixels.
    int canvasWidth = 0, canvasHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    if (browser::CanvasPixels(canvasWidth, canvasHeight) && (canvasWidth != width || canvasHeight != height))
        SDL_SetWindowSize(_window, canvasWidth, canvasHeight);
    FollowOutputSize(engine);
    WindowGeometry geometry = Geometry(engine);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            FollowOutputSize(engine);
            geometry = Geometry(engine);
        }
        // Uncovered or shown again: the system may have lost what was on the window.
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
             event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            _renderer->Invalidate();
        _input->Translate(event, geometry, engine.GetInput());
    }
}

void Window::FollowOutputSize(Engine& engine) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_target, &width, &height);
    if (width <= 0 || height <= 0) return;
    Camera& camera = engine.MainCamera();
    const Vec2 output{static_cast<float>(width), static_cast<float>(height)};
    if (camera.DisplaySize().x != output.x || camera.DisplaySize().y != output.y) camera.SetDisplaySize(output);
}

bool Window::QuitRequested() const { return _input->QuitRequested(); }

bool Window::Hidden() const { return _input->Hidden(); }

bool Window::Present(Engine& engine) {
    // SDL's software renderer draws into the window's own surface (new after every resize).
    if (_software) _renderer->SetDirectSurface(SDL_GetWindowSurface(_window));
    if (!_renderer->Draw(engine)) return false;  // the window keeps showing the same frame
    const std::vector<SDL_Rect>& drawn = _renderer->DrawnRegions();
    if (_software) {
        // Only the parts drawn go to the screen (the surface holds the rest already).
        SDL_RenderFlush(_target);
        if (browser::ShowPixels(*SDL_GetWindowSurface(_window), drawn, _renderer->PictureIsOpaque())) return true;
        if (SDL_UpdateWindowSurfaceRects(_window, drawn.data(), static_cast<int>(drawn.size())) == 0) return true;
    }
    SDL_RenderPresent(_target);
    return true;
}

SDL_Color Window::PixelAt(int x, int y) const {
    SDL_Rect one{x, y, 1, 1};
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(_target, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return {0, 0, 0, 255};
    return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel), 255};
}

std::string Window::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_target, &info) != 0 || !info.name) return {};
    return info.name;
}

}  // namespace platform::sdl
