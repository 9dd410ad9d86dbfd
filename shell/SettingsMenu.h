#pragma once
// The settings menu of a scene: one menu button that folds five buttons out to their places and
// back in (sound, music and vibration switches, the privacy policy, a restart, and the consent
// button where the scene gives one; the scene lays the places out as a panel, whose pieces grow
// with the menu through shell::MenuFold), each switch showing its state in its picture (and, with a
// SwitchLook on its button, in its colour and word). The three switches are the saved ones (SavedProgress::SoundOn,
// MusicOn, VibrationOn); the menu reads them before its first frame, pushes the ones that are off
// into the audio manager and the haptics facility, and starts the music when it is on, so every
// scene with a menu changes the background track. A flip writes the switch back at once.
//
// Folding moves the five buttons to the points of `_pointsForButtons` (0 sound, 1 music,
// 2 vibration, 3 privacy policy, 4 restart; the consent button to `_consentPoint`) or back to
// the menu's own node, over `_openTime`,
// from wherever they are: a second tap during a move turns them round. Nothing waits for the
// move, so `_isOpen` flips at once.
//
// Where leaving loses something (a level being played), the scene gives the menu a question:
// the restart button then folds the menu away and asks it instead of leaving, and only its Leave
// answer goes on to the entry screen; Stay puts it away.
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Button;
class Members;
class Node;
}  // namespace platform

namespace shell {

class SettingsMenu : public platform::Behaviour {
    DECK_BEHAVIOUR(SettingsMenu, platform::Behaviour)
public:
    SettingsMenu() = default;

    void SwitchSettingsMenu();
    // A tap beside the open menu (on the dim around its panel): folds it away with a "Click";
    // folded, nothing happens.
    void CloseSettingsMenu();
    void SwitchSound();
    void SwitchMusic();
    void SwitchVibro();
    // Plays "Click" and opens the settings menu's policy address.
    void ShowPolicy();
    // Plays "Click" and shows the consent form again (ConsentPopup::AskAgain): the answer given
    // there replaces the stored one.
    void AskConsent();
    // Plays "Click" and loads the scene at build position 1; asks the leave question first
    // while there is one to ask.
    void RestartLevel();
    // The leave question's answers: Leave plays "Click" and loads build position 1, Stay plays
    // "Click" and puts the question away.
    void LeaveScene();
    void StayInScene();
    bool LeaveQuestionShown() const;

    void OnFirstFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    float _openTime = 1;
    platform::Weak<platform::Button> _soundButton;
    std::string _enabledSoundSprite, _disabledSoundSprite;
    platform::Weak<platform::Button> _vibroButton;
    std::string _enabledVibroSprite, _disabledVibroSprite;
    platform::Weak<platform::Button> _musicButton;
    std::string _enabledMusicSprite, _disabledMusicSprite;
    platform::Weak<platform::Button> _restartButton;
    platform::Weak<platform::Button> _ppButton;
    std::vector<platform::Weak<platform::Node>> _pointsForButtons;
    // The settings menu's policy address (configuration).
    std::string _policyAddress;
    // Optional: the consent button, which folds out with the row to its own place, and the
    // test-device identifier its request names (configuration).
    platform::Weak<platform::Button> _consentButton;
    platform::Weak<platform::Node> _consentPoint;
    std::string _consentTestDeviceId;
    // Optional: the leave question (waiting at zero scale) and whether leaving now loses anything;
    // without the second, the question is always asked.
    platform::Weak<platform::Node> _leaveQuestion;
    std::function<bool()> _leavingLoses;
    static constexpr double QuestionPopTime = 0.2;

    bool IsOpen() const { return _isOpen; }

private:
    // Folds the row out or in (the buttons' moves; `_isOpen` flips), without a sound.
    void Fold();
    // The five buttons in the order of `_pointsForButtons`.
    std::vector<platform::Button*> RowButtons() const;

    bool _isOpen = false;
    bool _leaveAsked = false;  // the leave question is out (or on its way) and not yet answered
    bool _soundEnable = true;
    bool _musicEnable = true;
    bool _vibroEnable = true;
};

}  // namespace shell
