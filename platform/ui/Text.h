#pragma once
// A text label: a UTF-8 string (emoji welcome) drawn inside its node's rectangle, with a colour,
// a font size in node units, a horizontal alignment, a bold face and, for readability over busy
// backgrounds, an optional outline and drop shadow. With wrapping on, lines longer than the
// node's width break between words; otherwise a line runs past the rectangle as it must.
// The label is state only; the renderer draws it.
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };

struct TextOutline {
    Color color{0, 0, 0, 1};
    float width = 3;  // node units
};

struct TextShadow {
    Color color{0, 0, 0, 0.5f};
    Vec2 offset{3, -3};  // node units, y up
};

class Text : public Behaviour {
    DECK_BEHAVIOUR(Text, Behaviour)
public:
    Text() = default;
    explicit Text(std::string text, float fontSize = 48) : _text(std::move(text)), _fontSize(fontSize) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size < 0 ? 0 : size; }

    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }

    // Whether lines longer than the node's width break between words.
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    // Whether a line wider than the node is drawn at a smaller size so that it fits the width
    // (numbers that grow a digit, long names): the text never runs into its neighbours.
    bool ShrinkToFit() const { return _shrinkToFit; }
    void SetShrinkToFit(bool shrink) { _shrinkToFit = shrink; }

    const std::optional<TextOutline>& Outline() const { return _outline; }
    void SetOutline(std::optional<TextOutline> outline) { _outline = outline; }
    const std::optional<TextShadow>& Shadow() const { return _shadow; }
    void SetShadow(std::optional<TextShadow> shadow) { _shadow = shadow; }

    void DescribeMembers(Members& members) const override;
    // A reference to a label prints its text.
    nlohmann::ordered_json ReferenceValue() const override { return _text; }

private:
    std::string _text;
    Color _color{1, 1, 1, 1};
    float _fontSize = 48;
    TextAlignment _alignment = TextAlignment::Center;
    bool _bold = false;
    bool _wrap = false;
    bool _shrinkToFit = false;
    std::optional<TextOutline> _outline;
    std::optional<TextShadow> _shadow;
};

}  // namespace platform
