/*
 * Plays a click for each button and hands the work to ProgressCopies. A picked copy is parked in
 * _waiting, which alone tells whether a question is open; the question node's scale only follows
 * it. Answering empties _waiting, so a second press on Replace finds nothing and does nothing.
 */
#include "shell/CopyButtons.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "shell/AudioManager.h"
#include "shell/ProgressCopies.h"

namespace shell {
namespace {

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffect("Click");
}

}  // namespace

void CopyButtons::SaveCopy() {
    PlayClick();
    ProgressCopies::Save(GetEngine(), GetEngine().Kept());
}

void CopyButtons::LoadCopy() {
    PlayClick();
    // In a page the file comes later, once picked: by then the scene may be gone.
    ProgressCopies::Pick(GetEngine().Kept(), [weak = platform::Weak<CopyButtons>(this)](ProgressCopies::Picked picked) {
        if (CopyButtons* buttons = weak.Get()) buttons->Ask(std::move(picked));
    });
}

void CopyButtons::Ask(ProgressCopies::Picked picked) {
    _waiting = std::move(picked);
    if (platform::Node* question = _question.Get()) {
        // A tween still running from an earlier answer is stopped first, or both would drive the
        // scale.
        GetEngine().Tweens().Kill(*question);
        GetEngine().Tweens().Scale(*question, 1, QuestionPopTime);
    }
}

void CopyButtons::PutQuestionAway() {
    _waiting.reset();
    if (platform::Node* question = _question.Get()) {
        GetEngine().Tweens().Kill(*question);
        GetEngine().Tweens().Scale(*question, 0, QuestionPopTime);
    }
}

void CopyButtons::ReplaceProgress() {
    if (!_waiting) return;
    PlayClick();
    // Taken out before PutQuestionAway, which resets _waiting; after it there would be no copy
    // left to apply.
    const ProgressCopies::Picked picked = std::move(*_waiting);
    PutQuestionAway();
    ProgressCopies::Apply(GetEngine(), picked);
}

void CopyButtons::KeepProgress() {
    PlayClick();
    PutQuestionAway();
}

DECK_MEMBERS(CopyButtons,
    DECK_SCENE_FIELD(_question),
    DECK_SHOWN(questionShown, self.QuestionShown()))

}  // namespace shell
