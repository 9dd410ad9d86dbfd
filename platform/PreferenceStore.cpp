#include "platform/PreferenceStore.h"

#include <fmt/format.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/QuotedText.h"
#include "platform/SaveJournal.h"

namespace platform {

using Json = nlohmann::json;

namespace {

// The value as an int, or nothing when it is not a whole number within int range.
std::optional<int> IntegerOf(const Json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
    }
    return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder)
    : _folder(std::move(folder)), _folderText(_folder.native()), _filePath((_folder / FileName).native()) {
    if (!_folderText.empty()) AtomicFile::RemoveLeftovers(_folderText);
}

void PreferenceStore::SetAside(std::string_view problem) const {
    std::string keptAs, error;
    if (AtomicFile::SetAside(_folderText, FileName, &keptAs, &error))
        Log::Error(fmt::format("Preference store: {} {}; it reads as empty and is kept as {} in {}", _filePath, problem,
                               QuotedText(keptAs), _folderText));
    else
        Log::Error(fmt::format("Preference store: {} {}; it reads as empty (it could not be kept aside: {})", _filePath,
                               problem, error));
}

void PreferenceStore::UseJournal(SaveJournal& journal) {
    _journal = &journal;
    journal.SetPreferencesFolder(_folderText);
}

Json PreferenceStore::LoadObject() const {
    if (_journal)
        if (const std::string* held = _journal->Held(SaveJournal::Place::Preferences, FileName))
            return Json::parse(*held);  // held by this store, from an object it wrote
    if (_folderText.empty()) return Json::object();  // no folder: nothing was ever stored
    std::string text;
    std::string error;
    switch (AtomicFile::Read(_folderText, FileName, &text, &error)) {
        case AtomicFile::ReadStatus::Ok: break;
        case AtomicFile::ReadStatus::Missing: return Json::object();
        case AtomicFile::ReadStatus::Refused:
            SetAside("cannot be read (" + error + ")");
            return Json::object();
        case AtomicFile::ReadStatus::FolderUnusable:
            Log::Error(fmt::format("Preference store: cannot read {}: {}; it reads as empty", _filePath, error));
            return Json::object();
    }
    Json json = ParseJsonLimited(text, &error);
    if (json.is_discarded()) {
        SetAside(fmt::format("does not hold a JSON object but {} ({})", QuotedText(text, 60), error));
        return Json::object();
    }
    if (!json.is_object()) {
        SetAside(fmt::format("does not hold a JSON object but {}", QuotedText(text, 60)));
        return Json::object();
    }
    return json;
}

std::optional<int> PreferenceStore::Find(std::string_view key) const {
    Json json = LoadObject();
    auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (std::optional<int> value = IntegerOf(*it)) return value;
    Log::Error(fmt::format("Preference store: {} holds {}, not an integer; it reads as absent", QuotedText(key),
                           QuotedText(it->dump(-1, ' ', false, Json::error_handler_t::replace), 60)));
    return std::nullopt;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Find(key).value_or(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Json json = LoadObject();
    json[std::string(key)] = value;
    Store(json, fmt::format("set {}", QuotedText(key)));
}

std::vector<std::pair<std::string, int>> PreferenceStore::Entries() const {
    std::vector<std::pair<std::string, int>> entries;
    const Json json = LoadObject();
    for (const auto& [key, value] : json.items())
        if (std::optional<int> number = IntegerOf(value)) entries.emplace_back(key, *number);
    return entries;
}

void PreferenceStore::Remove(std::string_view key) {
    Json json = LoadObject();
    if (json.erase(std::string(key)) == 0) return;
    Store(json, fmt::format("remove {}", QuotedText(key)));
}

void PreferenceStore::Store(const Json& object, std::string_view what) {
    std::string text;
    try {
        text = object.dump();
    } catch (const Json::type_error&) {
        Log::Error(fmt::format("Preference store: cannot {}: the key is not UTF-8; nothing changed", what));
        return;
    }
    if (_journal && _journal->IsOpen()) {
        _journal->Hold(SaveJournal::Place::Preferences, FileName, std::move(text));
        return;
    }
    std::string error;
    if (!AtomicFile::Write(_folderText, FileName, text, &error))
        Log::Error(fmt::format("Preference store: cannot {} in {}: {}; the old values stay", what, _filePath, error));
}

}  // namespace platform
