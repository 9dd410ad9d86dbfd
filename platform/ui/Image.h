#pragma once
// An image: a picture drawn over its node's rectangle, tinted by a colour whose alpha is the
// image's alpha. The picture is a name from the content: "emoji:X" draws the emoji X fitted into
// the rectangle; any other name is a picture of the game's art (drawn as a rounded card in a
// colour of its own until the art exists); an empty name draws a plain (rounded) rectangle.
// A fill amount below one shows only part of it: from the left, from the bottom, or a clockwise
// sweep from the top (bars, timers). The image can make its node catch taps.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Behaviour {
    DECK_BEHAVIOUR(Image, Behaviour)
public:
    static constexpr std::string_view EmojiPrefix = "emoji:";

    Image() = default;
    explicit Image(std::string picture, Color color = {}) : _picture(std::move(picture)), _color(color) {}

    const std::string& Picture() const { return _picture; }
    void SetPicture(std::string picture) { _picture = std::move(picture); }
    // The emoji of an "emoji:X" picture, empty for other pictures.
    std::string_view Emoji() const;

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    // 0..1; values outside are held at the nearer end (a bar shows at most full).
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }

    // Radius of the rounded corners in node units; 0 draws square corners.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius < 0 ? 0 : radius; }

    // Whether a tap on the image hits its node: this is the node's own CatchesTaps flag.
    bool RaycastTarget() const;
    void SetRaycastTarget(bool catches);

    void DescribeMembers(Members& members) const override;
    // {"picture":NAME,"color":[r,g,b,a],"fillAmount":F}, picture null when empty.
    nlohmann::ordered_json ReferenceValue() const override;

private:
    std::string _picture;
    Color _color{1, 1, 1, 1};
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _cornerRadius = 0;
};

}  // namespace platform
