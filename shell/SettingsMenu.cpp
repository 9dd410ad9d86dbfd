/*
 * Keeps three on/off flags in step with the saved switches, the audio manager, the haptics and the
 * buttons' pictures. OnFirstFrame loads the flags; after that each Switch method flips its flag
 * first, so that the picture, the facility and the save that follow all take the new value. Fold
 * moves the buttons by reading and then flipping `_isOpen`. Buttons, nodes and the audio manager
 * are looked up at each use and skipped when null, so a scene may leave some of them out.
 */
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
#include "shell/ConsentPopup.h"
#include "shell/SceneNames.h"
#include "shell/SwitchLook.h"

namespace shell {
namespace {

// The switch's picture for its state, and its colour and word when the scene gave it a look.
void ShowSwitch(const platform::Weak<platform::Button>& button, bool on, const std::string& onPicture,
                const std::string& offPicture) {
    // The picture and the look are independent: a button without a target image still gets its
    // SwitchLook updated. With no button the state still takes effect, since the callers apply it
    // to audio or haptics themselves.
    platform::Button* b = button.Get();
    if (!b) return;
    if (platform::Image* image = b->TargetGraphic()) image->SetPicture(on ? onPicture : offPicture);
    if (auto* look = b->GetNode().GetBehaviour<SwitchLook>()) look->Show(on);
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffect("Click");
}

}  // namespace

void SettingsMenu::OnFirstFrame() {
    // Read once here; from then on the flags are the menu's own copy, and the flips only write to
    // the saved progress.
    progress::SavedProgress progress(GetEngine());
    _soundEnable = progress.SoundOn();
    _musicEnable = progress.MusicOn();
    _vibroEnable = progress.VibrationOn();
    AudioManager* audio = AudioManager::Instance();
    if (!_soundEnable) {
        ShowSwitch(_soundButton, false, _enabledSoundSprite, _disabledSoundSprite);
        if (audio) audio->_isSoundsPause = true;
    }
    // Unlike the other two switches, music acts in both cases: on has to start a track, off has to
    // tell the manager.
    if (_musicEnable) {
        if (audio) audio->PlayMusic();
    } else {
        ShowSwitch(_musicButton, false, _enabledMusicSprite, _disabledMusicSprite);
        if (audio) audio->SwitchMusic(false);
    }
    if (!_vibroEnable) {
        ShowSwitch(_vibroButton, false, _enabledVibroSprite, _disabledVibroSprite);
        GetEngine().GetHaptics().SetEnabled(false);
    }
}

// A missing button stays in the list as null, so the later ones keep the index of their point.
std::vector<platform::Button*> SettingsMenu::RowButtons() const {
    return {_soundButton.Get(), _musicButton.Get(), _vibroButton.Get(), _ppButton.Get(), _restartButton.Get()};
}

void SettingsMenu::SwitchSettingsMenu() {
    Fold();
    PlayClick();
}

void SettingsMenu::CloseSettingsMenu() {
    if (_isOpen) SwitchSettingsMenu();
}

void SettingsMenu::Fold() {
    std::vector<platform::Button*> buttons = RowButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        platform::Vec3 target = GetNode().WorldPosition();
        if (!_isOpen) {
            // A list that is too short counts as a missing point instead of being read past its
            // end. With four points, index 4 is logged and that button stays where it is, while
            // the rest still move.
            platform::Node* point = i < _pointsForButtons.size() ? _pointsForButtons[i].Get() : nullptr;
            if (!point) {
                platform::Log::Error("SettingsMenu: point " + std::to_string(i) + " of _pointsForButtons is missing");
                continue;
            }
            target = point->WorldPosition();
        }
        GetEngine().Tweens().Move(buttons[i]->GetNode(), target, _openTime);
    }
    if (platform::Button* consent = _consentButton.Get()) {
        platform::Node* point = _consentPoint.Get();
        // The condition groups as (!_isOpen && point), so an opening menu without a consent point
        // sends the button to the menu's own node, without an error.
        const platform::Vec3 target = !_isOpen && point ? point->WorldPosition() : GetNode().WorldPosition();
        GetEngine().Tweens().Move(consent->GetNode(), target, _openTime);
    }
    // Flipped last, because the targets above are chosen from the state before the fold.
    _isOpen = !_isOpen;
}

void SettingsMenu::SwitchSound() {
    _soundEnable = !_soundEnable;
    ShowSwitch(_soundButton, _soundEnable, _enabledSoundSprite, _disabledSoundSprite);
    if (AudioManager* audio = AudioManager::Instance()) audio->_isSoundsPause = !_soundEnable;
    progress::SavedProgress(GetEngine()).SetSoundOn(_soundEnable);
}

void SettingsMenu::SwitchMusic() {
    _musicEnable = !_musicEnable;
    ShowSwitch(_musicButton, _musicEnable, _enabledMusicSprite, _disabledMusicSprite);
    if (AudioManager* audio = AudioManager::Instance()) audio->SwitchMusic(_musicEnable);
    progress::SavedProgress(GetEngine()).SetMusicOn(_musicEnable);
}

void SettingsMenu::SwitchVibro() {
    _vibroEnable = !_vibroEnable;
    ShowSwitch(_vibroButton, _vibroEnable, _enabledVibroSprite, _disabledVibroSprite);
    GetEngine().GetHaptics().SetEnabled(_vibroEnable);
    progress::SavedProgress(GetEngine()).SetVibrationOn(_vibroEnable);
}

void SettingsMenu::ShowPolicy() {
    PlayClick();
    GetEngine().Links().Open(_policyAddress);
}

void SettingsMenu::AskConsent() {
    PlayClick();
    ConsentPopup::AskAgain(GetEngine(), _consentTestDeviceId);
}

void SettingsMenu::RestartLevel() {
    PlayClick();
    platform::Node* question = _leaveQuestion.Get();
    // An empty `_leavingLoses` counts as yes. It is tested before the call because calling an
    // empty std::function throws.
    if (question && (!_leavingLoses || _leavingLoses())) {
        // The question is the level's, drawn under the open menu: the menu folds away for it.
        if (_isOpen) Fold();
        // A Stay may have left the question shrinking; that tween is ended first so that two do
        // not scale the same node.
        GetEngine().Tweens().Kill(*question);
        GetEngine().Tweens().Scale(*question, 1, QuestionPopTime);
        _leaveAsked = true;
        return;
    }
    GetEngine().LoadScene(scene_names::EntryPosition);
}

void SettingsMenu::LeaveScene() {
    PlayClick();
    GetEngine().LoadScene(scene_names::EntryPosition);
}

void SettingsMenu::StayInScene() {
    PlayClick();
    // Cleared before the shrink starts, so LeaveQuestionShown is false at once while the node is
    // still on its way to zero.
    _leaveAsked = false;
    if (platform::Node* question = _leaveQuestion.Get()) {
        GetEngine().Tweens().Kill(*question);
        GetEngine().Tweens().Scale(*question, 0, QuestionPopTime);
    }
}

// True from the moment the question is asked, before it has reached full size, and false if its
// node is gone.
bool SettingsMenu::LeaveQuestionShown() const { return _leaveAsked && _leaveQuestion; }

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
    DECK_SCENE_FIELD(_consentButton),
    DECK_SCENE_FIELD(_consentPoint),
    DECK_FIELD(_consentTestDeviceId),
    DECK_FIELD(_leaveQuestion),
    DECK_SHOWN(leaveQuestionShown, self.LeaveQuestionShown()),
    DECK_FIELD(_isOpen),
    DECK_FIELD(_soundEnable),
    DECK_FIELD(_musicEnable),
    DECK_FIELD(_vibroEnable))

}  // namespace shell
