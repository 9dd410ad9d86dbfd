#pragma once
// The record of the settings file: the three switches, all on by default.
namespace shell {

struct SettingsData {
    bool IsMusicEnabled = true;
    bool IsSoundsEnabled = true;
    bool IsVibrationEnabled = true;
};

}  // namespace shell
