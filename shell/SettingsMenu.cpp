#include "shell/SettingsMenu.h"

#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/SavedProgress.h"
#include "shell/AudioManager.h"
#include "shell/SceneNames.h"

namespace shell {
namespace {

void ShowPicture(const platform::Weak<platform::Button>& button, const std::string& picture) {
    if (platform::Button* b = button.Get())
        if (platform::Image* image = b->TargetGraphic()) image->SetPicture(picture);
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffect("Click");
}

}  // namespace

void SettingsMenu::OnFirstFrame() {
    progress::SavedProgress progress(GetEngine());
    _soundEnable = progress.SoundOn();
    _musicEnable = progress.MusicOn();
    _vibroEnable = progress.VibrationOn();
    AudioManager* audio = AudioManager::Instance();
    if (!_soundEnable) {
        ShowPicture(_soundButton, _disabledSoundSprite);
        if (audio) audio->_isSoundsPause = true;
    }
    if (_musicEnable) {
        if (audio) audio->PlayMusic();
    } else {
        ShowPicture(_musicButton, _disabledMusicSprite);
        if (audio) audio->SwitchMusic(false);
    }
    if (!_vibroEnable) {
        ShowPicture(_vibroButton, _disabledVibroSprite);
        GetEngine().GetHaptics().SetEnabled(false);
    }
}

std::vector<platform::Button*> SettingsMenu::RowButtons() const {
    return {_soundButton.Get(), _musicButton.Get(), _vibroButton.Get(), _ppButton.Get(), _restartButton.Get()};
}

void SettingsMenu::SwitchSettingsMenu() {
    std::vector<platform::Button*> buttons = RowButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        platform::Vec3 target = GetNode().WorldPosition();
        if (!_isOpen) {
            platform::Node* point = i < _pointsForButtons.size() ? _pointsForButtons[i].Get() : nullptr;
            if (!point) {
                platform::Log::Error("SettingsMenu: point " + std::to_string(i) + " of _pointsForButtons is missing");
                continue;
            }
            target = point->WorldPosition();
        }
        GetEngine().Tweens().Move(buttons[i]->GetNode(), target, _openTime);
    }
    PlayClick();
    _isOpen = !_isOpen;
}

void SettingsMenu::SwitchSound() {
    _soundEnable = !_soundEnable;
    ShowPicture(_soundButton, _soundEnable ? _enabledSoundSprite : _disabledSoundSprite);
    if (AudioManager* audio = AudioManager::Instance()) audio->_isSoundsPause = !_soundEnable;
    progress::SavedProgress(GetEngine()).SetSoundOn(_soundEnable);
}

void SettingsMenu::SwitchMusic() {
    _musicEnable = !_musicEnable;
    ShowPicture(_musicButton, _musicEnable ? _enabledMusicSprite : _disabledMusicSprite);
    if (AudioManager* audio = AudioManager::Instance()) audio->SwitchMusic(_musicEnable);
    progress::SavedProgress(GetEngine()).SetMusicOn(_musicEnable);
}

void SettingsMenu::SwitchVibro() {
    _vibroEnable = !_vibroEnable;
    ShowPicture(_vibroButton, _vibroEnable ? _enabledVibroSprite : _disabledVibroSprite);
    GetEngine().GetHaptics().SetEnabled(_vibroEnable);
    progress::SavedProgress(GetEngine()).SetVibrationOn(_vibroEnable);
}

void SettingsMenu::ShowPolicy() {
    PlayClick();
    GetEngine().Links().Open(_policyAddress);
}

void SettingsMenu::RestartLevel() {
    PlayClick();
    GetEngine().LoadScene(scene_names::EntryPosition);
}

DECK_MEMBERS(SettingsMenu,
    DECK_FIELD(_openTime),
    DECK_SCENE_FIELD(_soundButton),
    DECK_FIELD(_enabledSoundSprite),
    DECK_FIELD(_disabledSoundSprite),
    DECK_SCENE_FIELD(_vibroButton),
    DECK_FIELD(_enabledVibroSprite),
    DECK_FIELD(_disabledVibroSprite),
    DECK_SCENE_FIELD(_musicButton),
    DECK_FIELD(_enabledMusicSprite),
    DECK_FIELD(_disabledMusicSprite),
    DECK_SCENE_FIELD(_restartButton),
    DECK_SCENE_FIELD(_ppButton),
    DECK_SCENE_FIELD(_pointsForButtons),
    DECK_FIELD(_policyAddress),
    DECK_FIELD(_isOpen),
    DECK_FIELD(_soundEnable),
    DECK_FIELD(_musicEnable),
    DECK_FIELD(_vibroEnable))

}  // namespace shell
