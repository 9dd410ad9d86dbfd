/*
 * Shows one message at a time by scaling its object between 0 and 1, with a numbered timer that
 * folds it away again.
 */
#include "shell/Notice.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/SingleInstance.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace shell {

Notice* Notice::Instance() { return platform::SingleInstance<Notice>::Get(); }

void Notice::OnCreated() {
    platform::SingleInstance<Notice>::RegisterFirstWins(this);
    GetEngine().MarkPersistent(GetNode());
    GetNode().SetLocalScale(0);
}

void Notice::Show(std::string text, bool problem) {
    if (platform::Text* label = _text.Get()) label->SetText(std::move(text));
    if (platform::Image* edge = _edge.Get()) edge->SetColor(problem ? _problemColor : _newsColor);
    GetNode().SetLocalScale(1);
    _isShowing = true;
    // Earlier timers are not cancelled, so each carries its message's number. If message 2
    // replaces message 1, the first timer wakes with shown 1 against _shown 2 and leaves the newer
    // text up.
    const int shown = ++_shown;
    Invoke(
        _showSeconds,
        [this, shown] {
            if (shown == _shown) CloseNotice();
        },
        platform::TimeKind::Real);
}

void Notice::CloseNotice() {
    GetNode().SetLocalScale(0);
    _isShowing = false;
}

DECK_MEMBERS(Notice,
    DECK_SCENE_FIELD(_text),
    DECK_SCENE_FIELD(_edge),
    DECK_FIELD(_showSeconds),
    DECK_FIELD(_isShowing))

}  // namespace shell
