/*
 * Show stores the state, then applies it to the face, the icon and the caption, skipping a part
 * the scene did not give.
 */
#include "shell/SwitchLook.h"

#include "platform/Members.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace shell {

void SwitchLook::Show(bool on) {
    _on = on;
    if (platform::Image* face = _face.Get()) face->SetColor(on ? _onFaceColor : _offFaceColor);
    if (platform::Image* icon = _icon.Get()) {
        // Only the alpha is replaced, so the icon keeps its own tint.
        platform::Color color = icon->GetColor();
        color.a = on ? 1.0f : _offIconAlpha;
        icon->SetColor(color);
    }
    if (platform::Text* caption = _caption.Get()) {
        caption->SetText(on ? _onWord : _offWord);
        caption->SetColor(on ? _onWordColor : _offWordColor);
    }
}

DECK_MEMBERS(SwitchLook,
    DECK_FIELD(_onWord),
    DECK_FIELD(_offWord),
    DECK_SHOWN(on, self.ShowsOn()))

}  // namespace shell
