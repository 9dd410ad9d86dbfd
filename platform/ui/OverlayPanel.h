#pragma once
// A panel over the whole screen: a root of the persistent scene on the overlay layer whose
// rectangle is the screen, whatever the display's shape (the screen is 1080 pixels wide and as
// tall as the display makes it, platform/Camera.h), drawn in one backdrop colour that catches
// every tap on the screen. What the panel shows is laid out on the 1080 x 1920 reference screen, around its
// centre; each piece placed through the panel keeps its place from the top edge, the bottom
// edge or the centre, or stretches with the screen, so a close button stays in the top corner
// and a card in the middle on a tall phone. The panel follows the screen when it changes (a
// phone turned, a window resized), in the first step of the frame, also while it holds the game.
//
// The consent form and everything the local ads service shows full-screen (an ad, an
// advertiser's page, the ad inspector) are built on it, with the builders below.
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {

class Button;
class Engine;
class Image;
class Members;
class Text;

// Where a piece of an overlay panel stays when the screen is taller (or wider) than the
// reference: at its distance from the top or the bottom edge, at its distance from the centre,
// or stretched by the difference (centred, its margins to the edges kept).
enum class OverlayPlace { Centre, Top, Bottom, Stretch };

class OverlayPanel : public Behaviour {
    DECK_BEHAVIOUR(OverlayPanel, Behaviour)
public:
    // A new root `name` of the persistent scene covering the screen at `sortingOrder`, its
    // rectangle filled with `backdrop`, which takes every tap on the screen outside the panel's
    // buttons.
    static OverlayPanel& Open(Engine& engine, std::string name, int sortingOrder, Color backdrop);

    // Keeps `node`, a child of the panel's node laid out on the reference screen, at `place`
    // from now on, and places it on the screen as it is now.
    Node& Place(Node& node, OverlayPlace place);

    // Lays the panel out on the screen as the camera has it now (done at once by Open and
    // whenever the screen changes).
    void Fit();

    void OnCreated() override;
    void DescribeMembers(Members& members) const override;

    // --- Builders of the panel's pieces; `position` is the centre relative to the parent's.
    static Node& Child(Node& parent, std::string name, Vec2 position, Vec2 size);
    // A rounded rectangle of one colour.
    static Image& Rounded(Node& parent, std::string name, Vec2 position, Vec2 size, Color color, float radius);
    // A picture ("emoji:X" or a picture name) fitted into `size`.
    static Image& Picture(Node& parent, std::string name, std::string picture, Vec2 position, Vec2 size);
    // A wrapped label, centred unless told otherwise.
    static Text& Label(Node& parent, std::string name, std::string text, Vec2 position, Vec2 size, float fontSize,
                       Color color, bool bold);
    // A rounded button (fully round ends) with a caption that runs `action` as the operation
    // `operation`; it greys while it cannot be pressed.
    struct ButtonLook {
        Color face;
        Color ink{1, 1, 1, 1};
        float fontSize = 0;  // 0: 0.45 of the button's height
    };
    static Button& RoundButton(Node& parent, std::string name, std::string caption, Vec2 position, Vec2 size,
                               ButtonLook look, std::string operation, std::function<void()> action);

private:
    struct Placed {
        Weak<Node> node;
        OverlayPlace place = OverlayPlace::Centre;
        Vec3 laidOut;  // its place on the reference screen
        Vec2 size;     // its size there
    };

    std::vector<Placed> _placed;
    Vec2 _fittedScreen;
};

}  // namespace platform
