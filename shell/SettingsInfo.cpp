/*
 * Holds the three switches in memory and mirrors them to a JSON file. Creation runs Init, which
 * makes the save system and then calls Load; after that each setter changes the record and writes
 * the whole file again. One table of names and members drives the writing, the parsing and the
 * record shown to inspection, so these stay in step. Until Load has run there is no record: the
 * getters answer true and the setters do nothing.
 */
#include "shell/SettingsInfo.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "progress/SavedProgress.h"

namespace shell {
namespace {

const std::string kFile(SettingsInfo::SettingsFile);
// A reset of progress removes the settings file by this name.
static_assert(SettingsInfo::SettingsFile == progress::SavedProgress::SettingsFileName);

using Member = bool SettingsData::*;
// The order here is the order in the file. Load compares the file with the exact text, so
// reordering or adding an entry makes the next start rewrite it.
constexpr std::pair<std::string_view, Member> kMembers[] = {
    {"IsMusicEnabled", &SettingsData::IsMusicEnabled},
    {"IsSoundsEnabled", &SettingsData::IsSoundsEnabled},
    {"IsVibrationEnabled", &SettingsData::IsVibrationEnabled},
};

}  // namespace

// A fresh record gives {"IsMusicEnabled":true,"IsSoundsEnabled":true,"IsVibrationEnabled":true},
// without the line feed, which the save system adds.
std::string SettingsInfo::ToJson(const SettingsData& data) {
    std::string text = "{";
    for (const auto& [name, member] : kMembers) {
        // Size 1 means only the opening brace is there, so the first entry gets no comma.
        if (text.size() > 1) text += ',';
        text += '"';
        text += name;
        text += "\":";
        text += data.*member ? "true" : "false";
    }
    return text + "}";
}

// Sets *why only when it returns nullopt. Unknown names are ignored, but one value of the wrong
// type refuses the whole record, including switches already read.
std::optional<SettingsData> SettingsInfo::FromJson(std::string_view text, std::string* why) {
    nlohmann::json json = platform::ParseJsonLimited(text);
    if (json.is_discarded() || !json.is_object()) {
        *why = "it is not a JSON object";
        return std::nullopt;
    }
    SettingsData data;
    for (const auto& [name, member] : kMembers) {
        auto it = json.find(name);
        if (it == json.end()) continue;  // left out: on, as a fresh record is
        if (!it->is_boolean()) {
            *why = "\"" + std::string(name) + "\" is not true or false";
            return std::nullopt;
        }
        data.*member = it->get<bool>();
    }
    return data;
}

void SettingsInfo::OnCreated() { Init(); }

platform::MemberJson SettingsInfo::RecordJson() const {
    if (!_settingsData) return nullptr;
    platform::MemberJson record = platform::MemberJson::object();
    for (const auto& [name, member] : kMembers) record[std::string(name)] = _settingsData.value().*member;
    return record;
}

void SettingsInfo::Init() {
    _saveSystem.emplace(GetEngine().Files());
    Load();
}

void SettingsInfo::Load() {
    // Defaults go in first, so each early return below still leaves a usable record.
    _settingsData = SettingsData{};
    std::string text, error;
    if (!_saveSystem->Load(kFile, &text, &error)) {
        platform::Log::Error(kFile + " cannot be read (" + error + "); the settings stay at their defaults");
        // Leaves before the write at the end, so a file that failed to read is not replaced here.
        return;
    }
    // A missing or empty file skips the parsing, and the check at the end then writes the
    // defaults.
    if (!text.empty()) {
        std::string why;
        std::optional<SettingsData> read = FromJson(text, &why);
        if (!read) {
            // Kept aside, like a bad value of the save store, so that the next write cannot destroy it.
            std::string keptAs;
            if (_saveSystem->SetAside(kFile, &keptAs, &error))
                platform::Log::Error(kFile + " does not hold the settings (" + why +
                                     "); they stay at their defaults and the file is kept as \"" + keptAs + "\"");
            else
                platform::Log::Error(kFile + " does not hold the settings (" + why +
                                     "); they stay at their defaults (the file could not be kept aside: " + error + ")");
            return;
        }
        // A file holding just {"IsSoundsEnabled":false} gives sounds off and the other two on; its
        // text differs from ToJson's, so it is written out in full below.
        _settingsData = *read;
    }
    // Written only when it would change: a menu scene starting costs no write.
    if (!_saveSystem->Holds(ToJson(*_settingsData), kFile)) Save();
}

void SettingsInfo::Save() {
    // Both exist only once Init has run.
    if (!_saveSystem || !_settingsData) return;
    std::string error;
    if (!_saveSystem->Save(ToJson(*_settingsData), kFile, &error))
        platform::Log::Error(kFile + " cannot be written (" + error + ")");
}

// No record counts as on, matching the defaults of SettingsData.
bool SettingsInfo::IsMusicEnabled() const { return !_settingsData || _settingsData->IsMusicEnabled; }
bool SettingsInfo::IsSoundsEnabled() const { return !_settingsData || _settingsData->IsSoundsEnabled; }
bool SettingsInfo::IsVibrationEnabled() const { return !_settingsData || _settingsData->IsVibrationEnabled; }

void SettingsInfo::SetIsMusicEnabled(bool isEnabled) {
    if (!_settingsData) return;
    _settingsData->IsMusicEnabled = isEnabled;
    // Raised after the record changes and before the file is written, so a listener that asks
    // IsMusicEnabled gets the new value. Setting the same value again still raises and saves.
    if (OnMusicStateChanged.SubscriberCount() > 0) OnMusicStateChanged.Raise(isEnabled);
    Save();
}

void SettingsInfo::SetIsSoundsEnabled(bool isEnabled) {
    if (!_settingsData) return;
    _settingsData->IsSoundsEnabled = isEnabled;
    Save();
}

void SettingsInfo::SetIsVibrationEnabled(bool isEnabled) {
    if (!_settingsData) return;
    _settingsData->IsVibrationEnabled = isEnabled;
    Save();
}

DECK_MEMBERS(SettingsInfo,
    DECK_SHOWN(SettingsFile, std::string(SettingsInfo::SettingsFile)),
    DECK_SHOWN(_settingsData, self.RecordJson()),
    DECK_PROPERTY(IsMusicEnabled),
    DECK_PROPERTY(IsSoundsEnabled),
    DECK_PROPERTY(IsVibrationEnabled),
    DECK_EVENT(OnMusicStateChanged))

}  // namespace shell
