/*
 * Draws the engine's nodes through an SDL renderer in two stages. Record walks the nodes, sorts
 * them and turns their images, texts, sliders and particles into a list of operations, while the
 * caches supply the pictures those need. Draw compares the list with the last frame's, and Execute
 * draws the operations that meet each changed region, straight into a surface when one is set and
 * its layout allows, and through SDL otherwise. Operations hold pointers to cached pictures, so
 * the caches end their frame only after the drawing.
 */
#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/sdl/PaddedTextures.h"
#include "platform/sdl/PictureCopy.h"
#include "platform/sdl/PixelFill.h"
#include "platform/sdl/SettlingSizes.h"
#include "platform/sdl/ShapeCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TurnedPictures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform::sdl {
namespace {

constexpr double kPi = 3.14159265358979;
// Pictures are built at their drawn size; a node blown up past this (a zoom far beyond the
// screen) is not built, rather than asking for gigabytes.
constexpr float kLargestPicture = 8192;

// A layer's units to output pixels: x right, y down from the layer's y up.
struct LayerView {
    float k = 1;
    float originX = 0, originY = 0;
    Vec2 ToPixel(Vec2 p) const { return {originX + k * p.x, originY - k * p.y}; }
};

// Clamped first, since a channel outside 0 to 1 would not fit a byte; 0.5 becomes 128.
Uint8 Byte(float unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// How an image looks on a button that cannot be used: washed out to grey and darker.
Color Greyed(Color c) {
    // The weights sum to 1, so a grey stays the same grey before it is darkened. Pure red has a
    // luminance of 0.299 and becomes about (0.28, 0.18, 0.18).
    float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    auto grey = [&](float channel) { return Lerp(channel, luminance, 0.85f) * 0.7f; };
    return {grey(c.r), grey(c.g), grey(c.b), c.a};
}

// A stand-in colour for a picture of the game's art, the same for the same name on every run.
Color PictureColor(std::string_view name) {
    // "#RRGGBB": a plain colour, for backgrounds and panels that need no art.
    if (name.size() == 7 && name[0] == '#') {
        unsigned value = 0;
        bool hex = true;
        for (char ch : name.substr(1)) {
            int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                        : (ch >= 'a' && ch <= 'f')                   ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F')                   ? ch - 'A' + 10
                                                                     : -1;
            if (digit < 0) hex = false;
            value = value * 16 + static_cast<unsigned>(digit < 0 ? 0 : digit);
        }
        if (hex)
            return {static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(value & 0xFF) / 255.0f, 1};
    }
    // The hash depends on nothing but the name's bytes and wraps at 32 bits. Its parts choose a
    // hue from 0 to just under 6, a saturation of 0.45 to 0.64 and a value of 0.70 to 0.84, so no
    // name gives a very dark or a colourless picture.
    std::uint32_t h = 2166136261u;
    for (char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    float hue = static_cast<float>(h % 360) / 60.0f;
    float saturation = 0.45f + static_cast<float>((h >> 9) % 20) / 100.0f;
    float value = 0.70f + static_cast<float>((h >> 17) % 15) / 100.0f;
    // From hue, saturation and value to red, green and blue. At hue 1.5, x is half the chroma and
    // case 1 gives it to red and the full chroma to green; m then lifts all three so that the
    // largest equals `value`.
    float chroma = value * saturation;
    float x = chroma * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    float m = value - chroma;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

void SetTint(SDL_Texture* texture, SDL_Color tint) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

}  // namespace

// Filled by Record before the first node is drawn: the greyed images have to be known by then,
// since a button's target image may be drawn before the button's own node.
struct Renderer::Frame {
    LayerView world, overlay;
    std::unordered_set<const Image*> greyed;
};

// Where a node is drawn: its world placement seen through its layer.
struct Renderer::Placement {
    Affine2D world;
    LayerView view;
    float scaleX = 1, scaleY = 1;  // output pixels per unit along the node's own x and y
    double angle = 0;              // clockwise on the output, degrees
    bool mirrored = false;
    bool turned = false;           // rotated or mirrored: drawn through RenderCopyEx

    Vec2 Pixel(Vec2 local) const {
        Vec3 w = world.Apply({local.x, local.y, 0});
        return view.ToPixel({w.x, w.y});
    }
};

Renderer::Renderer(SDL_Renderer* target, FontFiles fonts)
    : _target(target),
      _fonts(std::move(fonts)),
      _shapes(std::make_unique<ShapeCache>(target)),
      _texts(std::make_unique<TextCache>(target, _fonts)),
      _turned(std::make_unique<TurnedPictures>()),
      _settling(std::make_unique<SettlingSizes>()),
      _padded(std::make_unique<PaddedTextures>(target)) {
    SDL_RendererInfo info{};
    _scalesPictures = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

Renderer::~Renderer() = default;

// Changing the surface makes the next Draw repaint everything, as the new one does not hold the
// last frame's pixels. The caches are told to keep pixels because CopyPicture reads a picture's
// surface, not its texture; a picture without them goes through SDL in Execute.
void Renderer::SetDirectSurface(SDL_Surface* surface) {
    if (surface != _direct) _invalid = true;
    _direct = surface;
    if (surface) {
        _shapes->KeepPixels();
        _texts->KeepPixels();
    }
}

SurfacePtr Renderer::TextPicture(std::string_view text, int pixelSize) {
    TextStyle style;
    style.pixelSize = pixelSize;
    return _texts->Build(text, style);
}

std::size_t Renderer::CachedPictures() const { return _shapes->Size() + _texts->Size(); }

// Returns whether anything was drawn, so false means the output is as the last frame left it. The
// sharpness is set before Record, which is where the text pictures are asked for.
bool Renderer::Draw(Engine& engine, bool sharp) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_target, &outW, &outH);
    const SDL_Rect output{0, 0, outW, outH};
    _list.Clear();
    _texts->SetSharp(sharp);
    Record(engine, output);

    // What to draw: nothing when the list is the last one's; where the output keeps its pixels
    // (drawn straight into a surface of ours, or a kept drawing buffer), only the changed parts;
    // elsewhere all of it.
    const bool sameOutput = !_invalid && outW == _lastOutput.w && outH == _lastOutput.h;
    if (!sameOutput) _drawn = {output};
    else if (_direct || _outputKeepsPixels) _drawn = _list.ChangedSince(_previous, output);
    else if (_list.SameAs(_previous)) _drawn.clear();
    else _drawn = {output};

    // Execute relies on this blend mode for squares; a fill changes it and sets it back.
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
    _sdlDrewThisFrame = false;
    // What a later opaque fill covers whole is not drawn: the same pixels, fewer touched.
    const std::vector<DrawOp>& ops = _list.Ops();
    for (const SDL_Rect& region : _drawn)
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (SDL_HasIntersection(&ops[i].bounds, &region) && !_list.Hidden(i, region)) Execute(ops[i], region);
    SDL_RenderSetClipRect(_target, nullptr);
    _clipSet = false;
    const bool whole = _drawn.size() == 1 && _drawn[0].w == output.w && _drawn[0].h == output.h;
    // A repaint of the whole output covers what SDL drew in earlier frames, so the flag starts
    // again from this frame; after a partial one, older SDL pixels may remain and the flag is
    // kept.
    _sdlDrewOnSurface = (whole ? false : _sdlDrewOnSurface) || _sdlDrewThisFrame;
    // The caches end their frame after the drawing, because the operations point at their pictures
    // and Execute reads them.
    _shapes->EndFrame();
    _texts->EndFrame();
    _turned->EndFrame();
    _settling->EndFrame();
    _padded->EndFrame();
    std::swap(_list, _previous);
    _lastOutput = output;
    _invalid = false;
    return !_drawn.empty();
}

void Renderer::Record(Engine& engine, const SDL_Rect& output) {
    const Camera& camera = engine.MainCamera();
    Vec2 screen = camera.ScreenSize();
    int outW = output.w, outH = output.h;
    // The output is only painted black: the fit below needs a real screen size to divide by.
    if (screen.x <= 0 || screen.y <= 0 || outW <= 0 || outH <= 0) {
        _view = output;
        FillRects(&output, 1, {0, 0, 0, 255}, output);
        return;
    }

    // The screen fitted into the output, centred; bars of black beside or above it, and nothing
    // drawn outside it. The output is filled once: the background, then the bars.
    float fit = std::min(outW / screen.x, outH / screen.y);
    // The smaller ratio lets the whole screen fit: 540 x 960 in 1080 x 1200 gives min(2, 1.25) =
    // 1.25, so the picture is 675 x 1200 with 202.5 pixels over on each side before rounding.
    float left = (outW - screen.x * fit) / 2, top = (outH - screen.y * fit) / 2;
    _view = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
             static_cast<int>(std::lround(screen.x * fit)), static_cast<int>(std::lround(screen.y * fit))};
    // The background's alpha is replaced by 1, so this fill is opaque and hides whatever the
    // output held.
    FillRects(&output, 1, ToSdl({_background.r, _background.g, _background.b, 1}), output);
    const SDL_Rect bars[4] = {{0, 0, _view.x, outH},
                              {_view.x + _view.w, 0, outW - _view.x - _view.w, outH},
                              {_view.x, 0, _view.w, _view.y},
                              {_view.x, _view.y + _view.h, _view.w, outH - _view.y - _view.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) FillRects(&bar, 1, {0, 0, 0, 255}, output);
    Frame frame;
    // The overlay's origin is the screen's lower left corner, which is its bottom edge in output
    // pixels because y grows downwards there.
    frame.overlay = {fit, left, top + screen.y * fit};
    // The camera shows twice its orthographic size from bottom to top: a size of 5 on 960 output
    // pixels gives 96 pixels a unit. The world's origin is then placed so that the camera's
    // position falls on the middle of the screen.
    float pixelsPerUnit = fit * screen.y / (2 * camera.OrthographicSize());
    Vec3 eye = camera.Position();
    frame.world = {pixelsPerUnit, left + fit * screen.x / 2 - pixelsPerUnit * eye.x,
                   top + fit * screen.y / 2 + pixelsPerUnit * eye.y};

    std::vector<const Node*> world, overlay;
    engine.ForEachNode(
        [&](Node& node) {
            if (node.IsDestroyPending()) return;
            (node.Layer() == DrawLayer::Overlay ? overlay : world).push_back(&node);
            for (auto* button : node.GetBehaviours<Button>())
                if (button->Enabled() && !button->IsInteractable())
                    if (Image* target = button->TargetGraphic()) frame.greyed.insert(target);
        },
        false);

    auto byOrder = [](const Node* a, const Node* b) { return a->EffectiveSortingOrder() < b->EffectiveSortingOrder(); };
    // Stable, so that nodes of equal order keep the order in which the engine walks them;
    // otherwise overlapping ones could swap places between frames.
    std::stable_sort(world.begin(), world.end(), byOrder);
    std::stable_sort(overlay.begin(), overlay.end(), byOrder);
    for (const Node* node : world) DrawNode(frame, *node);
    for (const Node* node : overlay) DrawNode(frame, *node);
}

// Works out the node's placement once and then records its enabled behaviours in turn, so a later
// one lies over an earlier one of the same node. Pictures are asked for in whole output pixels, at
// the size they will be drawn or at the resting size they are scaled from.
void Renderer::DrawNode(Frame& frame, const Node& node) {
    Placement at;
    at.world = node.WorldMatrix();
    at.view = node.Layer() == DrawLayer::Overlay ? frame.overlay : frame.world;
    const Affine2D& m = at.world;
    // The determinant is the area the matrix gives a unit square, so dividing it by the length of
    // the x axis gives the y scale: a = 2, d = 3 and b = c = 0 give det 6, axis 2 and a y scale of
    // 3. A negative determinant means the node is mirrored.
    float det = m.a * m.d - m.b * m.c;
    float axis = std::hypot(m.a, m.b);
    if (std::fabs(det) < 1e-9f || axis < 1e-9f) return;  // squeezed to nothing
    at.scaleX = at.view.k * axis;
    at.scaleY = at.view.k * std::fabs(det) / axis;
    // b is negated because the layer's y points up and the output's down: a node turned 90 degrees
    // counter-clockwise has a = 0, b = 1 and gets an angle of −90.
    at.angle = std::atan2(-m.b, m.a) * 180 / kPi;
    at.mirrored = det < 0;
    // Up to 0.01 degrees a node counts as upright and takes the route of plain fills and
    // pixel-for-pixel copies.
    at.turned = at.mirrored || std::fabs(std::remainder(at.angle, 360.0)) > 0.01;

    float alpha = PanelGroup::InheritedAlpha(node);
    if (alpha <= 0) return;
    Vec2 size = node.Size();

    for (auto& behaviour : node.Behaviours()) {
        if (!behaviour->Enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(behaviour.get())) {
            Color color = image->GetColor();
            if (frame.greyed.count(image)) color = Greyed(color);
            color.a *= alpha;
            if (color.a <= 0 || image->FillAmount() <= 0) continue;
            if (std::string_view emoji = image->Emoji(); !emoji.empty()) {
                if (size.x * at.scaleX > kLargestPicture || size.y * at.scaleY > kLargestPicture) continue;
                float fill = image->FillAmount();
                const bool whole = fill >= 1 || image->GetFillMethod() == FillMethod::Radial;
                // While its size moves, a whole emoji is drawn scaled from its resting picture
                // where the graphics card scales smoothly (SettlingSizes.h), as labels are.
                if (_scalesPictures && whole) {
                    // The resting size leaves out the node's own scale: with k = 96, an emoji 1
                    // unit high rests at 96 pixels, while a node scale of 1.25 draws it at 120.
                    // When BuildSize answers with the drawn size, the exact route below is taken.
                    const int drawn = static_cast<int>(size.y * at.scaleY);
                    const int resting = static_cast<int>(size.y * at.view.k);
                    if (_settling->BuildSize(image, drawn, resting) != drawn) {
                        const float scale = at.scaleY / at.view.k;
                        // The width is divided by the vertical scale, so that a node stretched
                        // unevenly keeps its proportions when the picture is scaled by one factor.
                        const CachedTexture* rested =
                            _texts->Emoji(emoji, static_cast<int>(size.x * at.scaleX / scale), resting);
                        if (rested->Drawable()) DrawScaledTexture(at, {0, 0}, rested, scale, color);
                        continue;
                    }
                }
                const CachedTexture* picture = _texts->Emoji(emoji, static_cast<int>(size.x * at.scaleX),
                                                             static_cast<int>(size.y * at.scaleY));
                if (!picture->Drawable()) continue;
                // Fill amounts clip the emoji from the left or the bottom; a radial fill shows it whole.
                SDL_Rect source{0, 0, picture->width, picture->height};
                Vec2 centre{0, 0};
                if (image->GetFillMethod() == FillMethod::Horizontal && fill < 1) {
                    // Cutting off the right moves the centre by half of what is missing: at a fill
                    // of 0.25 on 100 pixels, source.w is 25 and the centre moves 37.5 pixels left,
                    // divided by the scale to give node units.
                    source.w = static_cast<int>(std::lround(fill * picture->width));
                    centre.x = (source.w - picture->width) / 2.0f / at.scaleX;
                } else if (image->GetFillMethod() == FillMethod::Vertical && fill < 1) {
                    source.h = static_cast<int>(std::lround(fill * picture->height));
                    source.y = picture->height - source.h;
                    centre.y = (source.h - picture->height) / 2.0f / at.scaleY;
                }
                if (source.w > 0 && source.h > 0)
                    DrawTexture(at, centre, picture, source.w, source.h, color, &source);
                continue;
            }
            float radius = image->CornerRadius();
            if (!image->Picture().empty()) {
                color = Multiply(PictureColor(image->Picture()), color);
                if (radius <= 0) radius = 0.08f * std::min(size.x, size.y);
            }
            DrawShape(at, {0, 0}, size, radius, color, static_cast<int>(image->GetFillMethod()), image->FillAmount());
        } else if (auto* text = dynamic_cast<const Text*>(behaviour.get())) {
            Color color = text->GetColor();
            // The opacity is kept out of the text's style and applied as a tint when drawing, so a
            // fading label keeps the same style and need not be built anew for each step.
            float textAlpha = color.a * alpha;
            int pixelSize = static_cast<int>(std::lround(text->FontSize() * at.scaleY));
            if (textAlpha <= 0 || text->GetText().empty() || pixelSize < 2 || pixelSize > kLargestPicture / 4) continue;
            // The picture is built at the output's scale along the node's axes, or, where the
            // graphics card scales pictures smoothly and the label's size is moving, at its
            // resting size and drawn scaled (SettlingSizes.h).
            float buildX = at.scaleX, buildY = at.scaleY;
            if (_scalesPictures) {
                const int resting = static_cast<int>(std::lround(text->FontSize() * at.view.k));
                const int built = _settling->BuildSize(text, pixelSize, resting);
                if (built != pixelSize) {
                    // Both build scales are divided by the same factor, scaleY / k, so one
                    // drawScale brings the picture back to size: with k = 96, scaleX = 240 and
                    // scaleY = 120, buildX is 192, buildY is 96 and drawScale is 1.25.
                    buildX = at.scaleX * at.view.k / at.scaleY;
                    buildY = at.view.k;
                    pixelSize = built;
                }
            }
            const float drawScale = at.scaleY / buildY;
            TextStyle style;
            style.pixelSize = pixelSize;
            style.bold = text->Bold();
            style.color = {Byte(color.r), Byte(color.g), Byte(color.b), 255};
            // The width is in the pixels of the build, not of the output, and at least 1, because
            // 0 is what text without wrapping gets.
            style.wrapWidth = text->Wrap() ? std::max(1, static_cast<int>(std::lround(size.x * buildX))) : 0;
            style.alignment = text->Alignment();
            if (const auto& outline = text->Outline()) {
                style.outlineWidth = std::max(1, static_cast<int>(std::lround(outline->width * buildY)));
                Color c = outline->color;
                style.outlineColor = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
            }
            if (const auto& shadow = text->Shadow()) {
                style.shadow = true;
                style.shadowX = static_cast<int>(std::lround(shadow->offset.x * buildX));
                // Negated, as the offset's y points up and the picture's rows run down.
                style.shadowY = static_cast<int>(std::lround(-shadow->offset.y * buildY));
                Color c = shadow->color;
                style.shadowColor = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
            }
            const CachedTexture* block = _texts->Text(text->GetText(), style);
            if (!block->Drawable()) continue;
            // A single line too wide for its node is built a second time with smaller letters:
            // room for 150 pixels and a block of 200 give a fit of 0.75, and 40 pixel letters
            // become 30. Rounding down favours fitting.
            if (const float room = size.x * buildX; text->ShrinkToFit() && !text->Wrap() && room > 0 &&
                                                     block->width > room) {
                const float fit = room / static_cast<float>(block->width);
                style.pixelSize = std::max(2, static_cast<int>(std::floor(style.pixelSize * fit)));
                if (style.outlineWidth > 0) style.outlineWidth = std::max(1, static_cast<int>(std::lround(style.outlineWidth * fit)));
                block = _texts->Text(text->GetText(), style);
                if (!block->Drawable()) continue;
            }
            float blockWidth = block->width / buildX;
            // Moves the block's centre so that its edge meets the node's: a block 2 units wide in
            // a node 6 wide moves by −2 for left alignment, which puts its left edge at −3, as the
            // node's is.
            float x = text->Alignment() == TextAlignment::Left    ? (blockWidth - size.x) / 2
                      : text->Alignment() == TextAlignment::Right ? (size.x - blockWidth) / 2
                                                                  : 0;
            if (drawScale != 1) DrawScaledTexture(at, {x, 0}, block, drawScale, {1, 1, 1, textAlpha});
            else DrawTexture(at, {x, 0}, block, block->width, block->height, {1, 1, 1, textAlpha});
        } else if (auto* slider = dynamic_cast<const Slider*>(behaviour.get())) {
            // Half the shorter side gives the bar round ends. The fill is the same shape cut from
            // the left, not a narrower one, so its left end follows the background's curve at
            // every value.
            float radius = std::min(size.x, size.y) / 2;
            Color back = slider->BackgroundColor(), fill = slider->FillColor();
            back.a *= alpha;
            fill.a *= alpha;
            DrawShape(at, {0, 0}, size, radius, back, static_cast<int>(FillMethod::Horizontal), 1);
            DrawShape(at, {0, 0}, size, radius, fill, static_cast<int>(FillMethod::Horizontal),
                      slider->NormalizedValue());
        } else if (auto* effect = dynamic_cast<const ParticleEffect*>(behaviour.get())) {
            const ParticleBurst& burst = effect->Burst();
            for (const Particle& p : effect->Particles()) {
                Color color = effect->ColorOf(p);
                color.a *= alpha;
                // A particle goes through the layer's view only, for its size here and its
                // position below, so the node's own place, scale and turn are not applied to it.
                int diameter = static_cast<int>(std::lround(effect->SizeOf(p) * at.view.k));
                if (color.a <= 0 || diameter < 1) continue;
                Vec2 pixel = at.view.ToPixel(p.position);
                const CachedTexture* picture = nullptr;
                if (!burst.emoji.empty()) {
                    picture = _texts->Emoji(burst.emoji, diameter, diameter);
                    color = {1, 1, 1, color.a};
                } else if (burst.shape == ParticleShape::Circle) {
                    picture = _shapes->Disc(diameter);
                } else {
                    DrawOp square;
                    square.kind = DrawOp::Kind::Square;
                    square.color = ToSdl(color);
                    square.exact = {pixel.x - diameter / 2.0f, pixel.y - diameter / 2.0f, float(diameter), float(diameter)};
                    _list.Add(square, _view);
                    continue;
                }
                if (!picture || !picture->Drawable()) continue;
                SDL_Rect target{static_cast<int>(std::lround(pixel.x - picture->width / 2.0f)),
                                static_cast<int>(std::lround(pixel.y - picture->height / 2.0f)), picture->width,
                                picture->height};
                Copy(picture, {0, 0, picture->width, picture->height}, target, color);
            }
        }
    }
}

// Chooses how a shape is drawn: a partial radial fill from a picture of its own, an upright one
// with square corners as a plain fill, an upright one whose corners fit as rectangles and copied
// corners, and the rest from a whole rounded picture.
void Renderer::DrawShape(const Placement& at, Vec2 centre, Vec2 size, float radius, Color color, int fillMethod,
                         float fill) {
    if (fill <= 0 || color.a <= 0) return;
    int width = static_cast<int>(std::lround(size.x * at.scaleX));
    int height = static_cast<int>(std::lround(size.y * at.scaleY));
    if (width <= 0 || height <= 0) return;
    auto method = static_cast<FillMethod>(fillMethod);
    bool builtPicture = radius > 0 || at.turned || (method == FillMethod::Radial && fill < 1);
    if (builtPicture && (width > kLargestPicture || height > kLargestPicture)) return;
    int cornerRadius = static_cast<int>(std::lround(radius * std::min(at.scaleX, at.scaleY)));

    if (method == FillMethod::Radial && fill < 1) {
        const CachedTexture* shape = _shapes->RadialRect(width, height, cornerRadius, fill);
        if (shape->Drawable()) DrawTexture(at, centre, shape, width, height, color);
        return;
    }
    // The visible part: all of it, the left part, or the bottom part.
    SDL_Rect source{0, 0, width, height};
    Vec2 partCentre = centre;
    if (method == FillMethod::Horizontal && fill < 1) {
        source.w = static_cast<int>(std::lround(fill * width));
        partCentre.x += (source.w - width) / 2.0f / at.scaleX;
    } else if (method == FillMethod::Vertical && fill < 1) {
        source.h = static_cast<int>(std::lround(fill * height));
        source.y = height - source.h;
        partCentre.y += (source.h - height) / 2.0f / at.scaleY;
    }
    if (source.w <= 0 || source.h <= 0) return;

    if (cornerRadius == 0 && !at.turned) {
        Vec2 p = at.Pixel(partCentre);
        SDL_Rect rect{static_cast<int>(std::lround(p.x - source.w / 2.0f)),
                      static_cast<int>(std::lround(p.y - source.h / 2.0f)), source.w, source.h};
        FillRects(&rect, 1, ToSdl(color), _view);
        return;
    }
    // With a radius above half of a side the corner squares would overlap, so such a shape is
    // taken whole from the cache.
    if (!at.turned && 2 * cornerRadius <= width && 2 * cornerRadius <= height) {
        DrawRoundedRect(at, centre, width, height, cornerRadius, color, source);
        return;
    }
    const CachedTexture* shape = _shapes->RoundedRect(width, height, cornerRadius);
    if (shape->Drawable()) DrawTexture(at, partCentre, shape, source.w, source.h, color, &source);
}

void Renderer::DrawRoundedRect(const Placement& at, Vec2 centre, int width, int height, int radius, Color color,
                               const SDL_Rect& visible) {
    // Only the corners have soft edges: every pixel farther than the radius from both ends of a
    // side is fully covered, so the inside is drawn as plain rectangles (not blended when
    // opaque) and the corners are copied from a small shape of this radius.
    Vec2 p = at.Pixel(centre);
    // Left and top come from the whole shape and not from its visible part, so a changing fill
    // does not shift the corners by a pixel.
    int left = static_cast<int>(std::lround(p.x - width / 2.0f));
    int top = static_cast<int>(std::lround(p.y - height / 2.0f));
    SDL_Rect whole{left + visible.x, top + visible.y, visible.w, visible.h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&whole, &_view, &shown)) return;  // off screen

    // A part of the shape (in its own pixels) that is visible, moved onto the output.
    auto onOutput = [&](SDL_Rect part, SDL_Rect& out) {
        SDL_Rect inShape;
        if (!SDL_IntersectRect(&part, &visible, &inShape)) return false;
        out = {left + inShape.x, top + inShape.y, inShape.w, inShape.h};
        return true;
    };
    int r = radius;
    // For 100 x 40 with a radius of 10 the bands are 80 x 10 above, 100 x 20 between and 80 x 10
    // below. They do not overlap, so a translucent colour is not blended twice.
    SDL_Rect bands[3] = {{r, 0, width - 2 * r, r}, {0, r, width, height - 2 * r}, {r, height - r, width - 2 * r, r}};
    SDL_Rect fills[3];
    int count = 0;
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0 && onOutput(band, fills[count])) ++count;
    FillRects(fills, count, ToSdl(color), _view);
    if (r <= 0) return;

    const CachedTexture* corners = _shapes->Corners(r);
    if (!corners->Drawable()) return;
    const SDL_Point at4[4] = {{0, 0}, {width - r, 0}, {0, height - r}, {width - r, height - r}};
    const SDL_Point from4[4] = {{0, 0}, {r, 0}, {0, r}, {r, r}};
    for (int i = 0; i < 4; ++i) {
        SDL_Rect target;
        if (!onOutput({at4[i].x, at4[i].y, r, r}, target)) continue;
        // Where a fill cuts a corner, the source moves by as much as the target lost: with a
        // radius of 10 and only the lower 5 rows of an upper corner visible, source.y and source.h
        // are both 5.
        SDL_Rect source{from4[i].x + (target.x - left - at4[i].x), from4[i].y + (target.y - top - at4[i].y), target.w,
                        target.h};
        Copy(corners, source, target, color);
    }
}

void Renderer::FillRects(const SDL_Rect* rects, int count, SDL_Color c, const SDL_Rect& clip) {
    if (c.a == 0) return;
    for (int i = 0; i < count; ++i) {
        DrawOp fill;
        fill.kind = DrawOp::Kind::Fill;
        fill.color = c;
        fill.area = rects[i];
        _list.Add(fill, clip);
    }
}

void Renderer::Copy(const CachedTexture* picture, const SDL_Rect& source, const SDL_Rect& target, Color tint) {
    DrawOp copy;
    copy.kind = DrawOp::Kind::Copy;
    copy.color = ToSdl(tint);
    if (copy.color.a == 0) return;
    copy.picture = picture;
    // The id goes along with the pointer, because Execute looks up turned and padded pictures by
    // it.
    copy.pictureId = picture->id;
    copy.source = source;
    copy.area = target;
    _list.Add(copy, _view);
}

// An upright picture is put on whole pixels and copied unscaled; a turned one keeps its fractional
// place until it is drawn. When `source` is given, width, height and centre are those of that part
// and not of the whole picture.
void Renderer::DrawTexture(const Placement& at, Vec2 centre, const CachedTexture* picture, int width, int height,
                           Color tint, const SDL_Rect* source) {
    SDL_Rect whole{0, 0, picture->width, picture->height};
    Vec2 p = at.Pixel(centre);
    if (!at.turned) {
        // Pictures are built at the size they are drawn: copied pixel for pixel.
        SDL_Rect target{static_cast<int>(std::lround(p.x - width / 2.0f)),
                        static_cast<int>(std::lround(p.y - height / 2.0f)), width, height};
        Copy(picture, source ? *source : whole, target, tint);
        return;
    }
    DrawOp copy;
    copy.kind = DrawOp::Kind::CopyTurned;
    copy.color = ToSdl(tint);
    if (copy.color.a == 0) return;
    copy.picture = picture;
    copy.pictureId = picture->id;
    copy.source = source ? *source : whole;
    copy.exact = {p.x - width / 2.0f, p.y - height / 2.0f, static_cast<float>(width), static_cast<float>(height)};
    copy.angle = static_cast<float>(at.angle);
    copy.mirrored = at.mirrored;
    _list.Add(copy, _view);
}

// CopyTurned takes a fractional rectangle of any size, so it serves upright nodes here too; whole
// pixels would make a slowly growing label jump. The callers come here only when _scalesPictures
// is set, as the direct route in Execute draws at the picture's own size.
void Renderer::DrawScaledTexture(const Placement& at, Vec2 centre, const CachedTexture* picture, float scale,
                                 Color tint) {
    DrawOp copy;
    copy.kind = DrawOp::Kind::CopyTurned;
    copy.color = ToSdl(tint);
    if (copy.color.a == 0) return;
    const Vec2 p = at.Pixel(centre);
    const float width = picture->width * scale, height = picture->height * scale;
    copy.picture = picture;
    copy.pictureId = picture->id;
    copy.source = {0, 0, picture->width, picture->height};
    copy.exact = {p.x - width / 2, p.y - height / 2, width, height};
    copy.angle = static_cast<float>(at.angle);
    copy.mirrored = at.mirrored;
    _list.Add(copy, _view);
}

// Setting the same clip again is skipped, which holds only while nothing else touches the
// renderer's clip. Code that may do so has to clear _clipSet, as Execute does after asking for a
// padded picture.
void Renderer::ClipTo(const SDL_Rect& clip) {
    _sdlDrewThisFrame = true;  // every SDL draw of a frame sets its clip first
    if (_clipSet && clip.x == _clip.x && clip.y == _clip.y && clip.w == _clip.w && clip.h == _clip.h) return;
    SDL_RenderSetClipRect(_target, &clip);
    _clip = clip;
    _clipSet = true;
}

// Draws the part of one operation that lies in one region. With a direct surface the pixel
// routines are tried first; they return false without having drawn when they cannot handle the
// surface, and the same operation then goes through SDL.
void Renderer::Execute(const DrawOp& op, const SDL_Rect& region) {
    SDL_Rect clip;
    if (!SDL_IntersectRect(&op.clip, &region, &clip)) return;
    switch (op.kind) {
        case DrawOp::Kind::Fill: {
            if (_direct) {
                SDL_RenderFlush(_target);  // what is queued lies below
                if (FillPixels(*_direct, op.area, clip, op.color)) return;
            }
            ClipTo(clip);
            SDL_SetRenderDrawBlendMode(_target, op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_target, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRect(_target, &op.area);
            SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
            return;
        }
        case DrawOp::Kind::Square:
            if (_direct) {
                // On whole pixels, as SDL's software renderer would put it.
                const SDL_Rect square{static_cast<int>(std::lround(op.exact.x)), static_cast<int>(std::lround(op.exact.y)),
                                      static_cast<int>(std::lround(op.exact.w)), static_cast<int>(std::lround(op.exact.h))};
                SDL_RenderFlush(_target);
                if (FillPixels(*_direct, square, clip, op.color)) return;
            }
            ClipTo(clip);
            SDL_SetRenderDrawColor(_target, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(_target, &op.exact);
            return;
        case DrawOp::Kind::Copy:
            if (_direct && op.picture->Pixels()) {
                SDL_RenderFlush(_target);  // what is queued lies below
                if (CopyPicture(*_direct, *op.picture->Pixels(), op.source, op.area, clip, op.color)) return;
            }
            ClipTo(clip);
            SetTint(op.picture->Texture(), op.color);
            SDL_RenderCopy(_target, op.picture->Texture(), &op.source, &op.area);
            return;
        case DrawOp::Kind::CopyTurned:
            if (_direct && op.picture->Pixels()) {
                const TurnedPicture& turned =
                    _turned->Get(op.pictureId, *op.picture->Pixels(), op.source, op.angle, op.mirrored);
                if (!turned.pixels) return;
                // The turned picture's left and top are counted from the centre, so the centre is
                // the one point that is rounded and the rest follows in whole pixels.
                const int cx = static_cast<int>(std::lround(op.exact.x + op.exact.w / 2));
                const int cy = static_cast<int>(std::lround(op.exact.y + op.exact.h / 2));
                const SDL_Rect at{cx + turned.left, cy + turned.top, turned.pixels->w, turned.pixels->h};
                SDL_RenderFlush(_target);  // what is queued lies below
                if (CopyPicture(*_direct, *turned.pixels, {0, 0, at.w, at.h}, at, clip, op.color)) return;
            }
            ClipTo(clip);
            if (_scalesPictures) {
                // On the graphics card: from the picture inside its clear ring, so that sides
                // at its border fade out over a pixel instead of showing stairs (PaddedTextures.h).
                SDL_Texture* padded =
                    _padded->Get(op.pictureId, op.picture->Texture(), op.picture->width, op.picture->height);
                _clipSet = false;  // drawing the padded picture may have set the clip afresh
                if (padded) {
                    ClipTo(clip);
                    SDL_Rect source = op.source;
                    SDL_FRect exact = op.exact;
                    // Each side that lies on the picture's border takes in the ring beyond it.
                    const float perX = op.exact.w / static_cast<float>(op.source.w);
                    const float perY = op.exact.h / static_cast<float>(op.source.h);
                    // In the padded texture the picture itself starts at (1, 1), hence the shift
                    // by one.
                    source.x += 1;
                    source.y += 1;
                    // perX is how many output pixels one source pixel takes, so the target grows
                    // in step and the picture keeps its place. A picture 20 pixels wide drawn 40
                    // wide at x = 100 has a perX of 2; with the ring on both sides, the source is
                    // 22 wide and the target starts at 98 and is 44 wide.
                    if (op.source.x == 0) source.x -= 1, source.w += 1, exact.x -= perX, exact.w += perX;
                    if (op.source.y == 0) source.y -= 1, source.h += 1, exact.y -= perY, exact.h += perY;
                    if (op.source.x + op.source.w == op.picture->width) source.w += 1, exact.w += perX;
                    if (op.source.y + op.source.h == op.picture->height) source.h += 1, exact.h += perY;
                    // Turned about the centre of the picture's own part, as without the ring.
                    const SDL_FPoint centre{op.exact.x + op.exact.w / 2 - exact.x, op.exact.y + op.exact.h / 2 - exact.y};
                    SetTint(padded, op.color);
                    SDL_RenderCopyExF(_target, padded, &source, &exact, op.angle, &centre,
                                      op.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
                    return;
                }
                // Without a padded texture the picture itself is drawn, and the clip has to be put
                // back first.
                ClipTo(clip);
            }
            SetTint(op.picture->Texture(), op.color);
            // Turned or scaled: sampled smoothly, as TurnedPictures turns them.
            SDL_SetTextureScaleMode(op.picture->Texture(), SDL_ScaleModeLinear);
            // The angle was taken from the node's x axis, so in a mirrored node it is the y axis
            // that is reversed, hence the vertical flip. A null centre turns the picture about the
            // middle of its rectangle.
            SDL_RenderCopyExF(_target, op.picture->Texture(), &op.source, &op.exact, op.angle, nullptr,
                              op.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            return;
    }
}

}  // namespace platform::sdl
