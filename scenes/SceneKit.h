#pragma once
// Small builders of the game's interface look, shared by the scene builders: named nodes, panels
// with a gold edge, labels with an outline that read over any background, emoji pictures,
// buttons that run a named game operation, and the dim backdrop behind a window that keeps taps
// from reaching the field below it. Each returns the element it made; the node tree owns it.
#include <functional>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace platform {
class Button;
class Image;
class Node;
class Scene;
class Text;
}  // namespace platform

namespace scenes {

struct SceneKit {
    // A root of `scene` at a world position, with a rectangle of `size`.
    static platform::Node& Root(platform::Scene& scene, std::string name, platform::Vec3 position = {},
                                platform::Vec2 size = {100, 100});
    // A child of `parent` at a local position, with a rectangle of `size`.
    static platform::Node& Child(platform::Node& parent, std::string name, platform::Vec3 position = {},
                                 platform::Vec2 size = {100, 100});
    // A rounded rectangle of one colour.
    static platform::Image& Panel(platform::Node& parent, std::string name, platform::Vec3 position,
                                  platform::Vec2 size, platform::Color color, float radius);
    // A window's body: a gold edge with the panel inside it. Returns the panel, whose node holds
    // the window's content.
    static platform::Node& Window(platform::Node& parent, std::string name, platform::Vec2 size);
    // A picture ("emoji:X" or a picture of the game's art) fitted into `size`.
    static platform::Image& Picture(platform::Node& parent, std::string name, std::string picture,
                                    platform::Vec3 position, platform::Vec2 size);
    // A bold label with an outline.
    static platform::Text& Label(platform::Node& parent, std::string name, std::string text, platform::Vec3 position,
                                 platform::Vec2 size, float fontSize, platform::Color color);
    // A rounded button with a caption; a tap on it runs `action` as the game operation `operation`.
    static platform::Button& Button(platform::Node& parent, std::string name, std::string caption,
                                    platform::Vec3 position, platform::Vec2 size, platform::Color color,
                                    std::string operation, std::function<void()> action);
    // A screen-sized dim layer that catches taps (and hands them to no one), drawn first in
    // `parent` so that the window's own content lies on it. It keeps the screen's size and fades
    // in with its window's scale (platform::FadingBackdrop).
    static constexpr float BackdropAlpha = 0.55f;
    // `size` covers more than the screen where the dim's node is not at the screen's centre.
    static platform::Image& Backdrop(platform::Node& parent, float alpha = BackdropAlpha);
    static platform::Image& Backdrop(platform::Node& parent, float alpha, platform::Vec2 size);
    // Hides `node` the way the game hides panels, squeezed to zero scale, and returns it.
    static platform::Node& Hidden(platform::Node& node);
    // The picture name that draws `emoji` ("emoji:X").
    static std::string Emoji(std::string_view emoji);
};

}  // namespace scenes
