#pragma once
// The file-backed settings holder: the three switches kept as one JSON line in "Settings.txt" in
// the app data folder, and an event for changes of the music switch. The game acts on the saved
// switches (SavedProgress), not on this file; the holder keeps it beside them.
//
// The file: {"IsMusicEnabled":B,"IsSoundsEnabled":B,"IsVibrationEnabled":B} and one line feed, in
// this order, without white space. Init reads it (a missing or empty file gives all on; a member
// left out reads as on) and writes it back when the file does not hold exactly that line already;
// every property set writes it again, also when the value does not change.
//
// Failures never stop the game. A text that is not the record is logged and moved aside
// ("Settings.txt..bad", as the save store keeps bad values), and the record stays at the defaults
// (the next write makes a fresh file); a file that cannot be read is logged and left untouched;
// a write that fails is logged, the record in memory keeps the new value, and the old file stays
// whole (writes replace the file atomically).
//
// The properties need a record: before Init they read as on and change nothing.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Members.h"
#include "shell/SaveSystem.h"
#include "shell/SettingsData.h"

namespace shell {

class SettingsInfo : public platform::Behaviour {
    DECK_BEHAVIOUR(SettingsInfo, platform::Behaviour)
public:
    static constexpr std::string_view SettingsFile = "Settings.txt";
    // The event's listeners take isEnabled.
    using MusicStateChanged = platform::Event<bool>;

    SettingsInfo() = default;

    void Init();

    bool IsMusicEnabled() const;
    void SetIsMusicEnabled(bool isEnabled);
    bool IsSoundsEnabled() const;
    void SetIsSoundsEnabled(bool isEnabled);
    bool IsVibrationEnabled() const;
    void SetIsVibrationEnabled(bool isEnabled);

    MusicStateChanged OnMusicStateChanged;

    // The file's line for a record, without its line feed.
    static std::string ToJson(const SettingsData& data);
    // The record of a file's text; nothing (and the reason in *why) when the text is not one.
    static std::optional<SettingsData> FromJson(std::string_view text, std::string* why);

    // Scenes that hold a settings menu start their holder with them.
    void OnCreated() override;
    // The current record as its fields, null before Init.
    platform::MemberJson RecordJson() const;
    void DescribeMembers(platform::Members& members) const override;

private:
    void Load();
    void Save();

    std::optional<SettingsData> _settingsData;
    std::optional<SaveSystem> _saveSystem;
};

}  // namespace shell
