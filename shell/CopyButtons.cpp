#include "shell/CopyButtons.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "shell/AudioManager.h"
#include "shell/ProgressCopies.h"
#include "shell/SettingsMenu.h"

namespace shell {
namespace {

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffect("Click");
}

}  // namespace

void CopyButtons::OnCreated() { GetNode().SetLocalScale(0); }

void CopyButtons::OnFrame() {
    SettingsMenu* menu = _menu.Get();
    if (!menu || menu->IsOpen() == _isOpen) return;
    _isOpen = menu->IsOpen();
    GetEngine().Tweens().Scale(GetNode(), _isOpen ? 1.0f : 0.0f, menu->_openTime);
}

void CopyButtons::SaveCopy() {
    PlayClick();
    ProgressCopies::Save(GetEngine(), GetEngine().Kept());
}

void CopyButtons::LoadCopy() {
    PlayClick();
    ProgressCopies::Load(GetEngine(), GetEngine().Kept());
}

DECK_MEMBERS(CopyButtons,
    DECK_SCENE_FIELD(_menu),
    DECK_FIELD(_isOpen))

}  // namespace shell
