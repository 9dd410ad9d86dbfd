/*
 * Gathers file writes by name while the group depth is above zero and turns them into file
 * replacements when it returns to zero. Close hands the gathered group to Commit, which drops
 * writes that change nothing, records the rest through ToText when a stop could split them, and
 * runs Apply. Recover comes to the same Apply from the other side: it reads a record left on disk
 * and checks it with FromText. The erase callback and the preferences folder therefore have to be
 * set before either path runs.
 */
#include "platform/SaveJournal.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/QuotedText.h"
#include "platform/SaveStore.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// A linear search, so the vector can keep the order of holding. The pointer leads into the vector
// and is good only until the next write is added to it.
std::string* Find(std::vector<std::pair<std::string, std::string>>& writes, std::string_view name) {
    for (auto& [held, text] : writes)
        if (held == name) return &text;
    return nullptr;
}

const std::string* Find(const std::vector<std::pair<std::string, std::string>>& writes, std::string_view name) {
    for (const auto& [held, text] : writes)
        if (held == name) return &text;
    return nullptr;
}

}  // namespace

SaveJournal::SaveJournal(std::string dataFolder) : _dataFolder(std::move(dataFolder)) {}

// Does not look at the depth: callers ask IsOpen first. A text held outside a group would wait in
// _held for the next outermost Close.
void SaveJournal::Hold(Place place, std::string_view name, std::string text) {
    Writes& writes = place == Place::Data ? _held.data : _held.preferences;
    // Replacing in place keeps the first position: holding a=1, b=2, a=3 leaves a=3, b=2, and a is
    // still written first.
    if (std::string* held = Find(writes, name))
        *held = std::move(text);
    else
        writes.emplace_back(std::string(name), std::move(text));
}

void SaveJournal::HoldErase() {
    _held.erase = true;
    // Apply erases before it writes, so data held earlier would wrongly outlive the erase if it
    // stayed here. Data held from now on survives it.
    _held.data.clear();
}

const std::string* SaveJournal::Held(Place place, std::string_view name) const {
    return Find(place == Place::Data ? _held.data : _held.preferences, name);
}

void SaveJournal::Close() {
    // A Close without its Open is ignored, which keeps the depth from going negative and the next
    // group from closing early.
    if (_depth == 0) return;
    if (--_depth > 0) return;
    // _held is emptied and the depth is already 0 before the first file is touched, so a write
    // observer that reads the store during Commit sees the files, not this group.
    Commit(std::exchange(_held, Group{}));
}

void SaveJournal::DropUnchanged(Group& group) const {
    // After an erase every data file is gone: each data write then changes its file.
    if (!group.erase)
        std::erase_if(group.data,
                      [this](const auto& write) { return AtomicFile::Holds(_dataFolder, write.first, write.second); });
    std::erase_if(group.preferences,
                  [this](const auto& write) { return AtomicFile::Holds(_preferencesFolder, write.first, write.second); });
}

void SaveJournal::Commit(Group group) {
    DropUnchanged(group);
    const std::size_t writes = group.data.size() + group.preferences.size();
    // An erase counts as work even with no writes left.
    if (writes == 0 && !group.erase) return;
    // One write is atomic on its own; without a data folder there is nowhere to keep a journal.
    const bool journaled = (group.erase || writes > 1) && !_dataFolder.empty();
    if (journaled) {
        std::string error;
        // A failed journal does not cancel the save. The writes still go ahead, but a stop between
        // two of them then leaves some values new and some old.
        if (!AtomicFile::Write(_dataFolder, FileName, ToText(group), &error))
            Log::Error(fmt::format("Save store: cannot write the journal in {}: {}; the {} writes are made one by one",
                                   _dataFolder, error, writes));
    }
    Apply(group);
    // Removed last: as long as the journal is there, a stop anywhere inside Apply is made good by
    // Recover.
    if (journaled) AtomicFile::Remove(_dataFolder, FileName);
}

// A write that fails is logged and the others go on, so one bad file does not hold back the rest
// of the group.
void SaveJournal::Apply(const Group& group) {
    if (group.erase && _eraseFolder) _eraseFolder();
    std::string error;
    for (const auto& [id, text] : group.data) {
        if (AtomicFile::Write(_dataFolder, id, text, &error)) {
            if (_dataWritten) _dataWritten(id, text);
        } else {
            Log::Error(fmt::format("Save store: cannot save {} in {}: {}; the old value stays", QuotedText(id),
                                   _dataFolder, error));
        }
    }
    for (const auto& [name, text] : group.preferences)
        if (!AtomicFile::Write(_preferencesFolder, name, text, &error))
            Log::Error(fmt::format("Preference store: cannot write {} in {}: {}; the old values stay", QuotedText(name),
                                   _preferencesFolder, error));
}

std::string SaveJournal::ToText(const Group& group) const {
    // This object sorts its names, so a recovered group is written in name order, not in the order
    // of holding. Each name occurs once per store, so the files end up the same.
    Json data = Json::object();
    for (const auto& [id, text] : group.data) data[id] = text;
    Json preferences = Json::object();
    for (const auto& [name, text] : group.preferences) preferences[name] = text;
    // Held texts are valid UTF-8: the stores refuse anything else before holding it.
    return Json{{"erase", group.erase}, {"data", data}, {"preferences", preferences}}.dump(
        -1, ' ', false, Json::error_handler_t::replace);
}

// On false, *group may already hold part of the record, so the caller must not apply it.
bool SaveJournal::FromText(std::string_view text, Group* group, std::string* why) const {
    Json json = ParseJsonLimited(text, why);
    if (json.is_discarded()) return false;
    // contains comes before each [] because [] on a non-const object adds a null member for a
    // missing name.
    if (!json.is_object() || !json.contains("erase") || !json["erase"].is_boolean() || !json.contains("data") ||
        !json["data"].is_object() || !json.contains("preferences") || !json["preferences"].is_object()) {
        *why = "it is not an object of \"erase\", \"data\" and \"preferences\"";
        return false;
    }
    group->erase = json["erase"].get<bool>();
    const std::pair<const char*, Writes*> members[] = {{"data", &group->data}, {"preferences", &group->preferences}};
    for (const auto& [member, writes] : members) {
        for (const auto& [name, content] : json[member].items()) {
            // The names become file names in Apply, so they pass the same check as identifiers:
            // "../x" is refused. One bad entry refuses the whole record, since applying the others
            // would make half a group.
            if (!SaveStore::IsValidIdentifier(name) || !content.is_string()) {
                *why = fmt::format("{} of {} is not a file name with its text", QuotedText(name, 60), member);
                return false;
            }
            writes->emplace_back(name, content.get<std::string>());
        }
    }
    return true;
}

void SaveJournal::SetAside(std::string_view problem) const {
    std::string keptAs, error;
    if (AtomicFile::SetAside(_dataFolder, FileName, &keptAs, &error))
        Log::Error(fmt::format("Save store: the journal {}; nothing of it is applied and it is kept as {} in {}",
                               problem, QuotedText(keptAs), _dataFolder));
    else
        Log::Error(fmt::format("Save store: the journal {}; nothing of it is applied (it could not be kept aside: {})",
                               problem, error));
}

void SaveJournal::Recover() {
    if (_dataFolder.empty()) return;
    std::string text, error;
    switch (AtomicFile::Read(_dataFolder, FileName, &text, &error)) {
        case AtomicFile::ReadStatus::Ok: break;
        case AtomicFile::ReadStatus::Missing:
        case AtomicFile::ReadStatus::FolderUnusable: return;  // the stores report an unusable folder themselves
        case AtomicFile::ReadStatus::Refused: SetAside("cannot be read (" + error + ")"); return;
    }
    // A recorded erase runs again too. It removes values written before the stop, and the data
    // writes after it put them back.
    Group group;
    std::string why;
    if (!FromText(text, &group, &why)) {
        SetAside(fmt::format("does not hold a save ({}): {}", why, QuotedText(text, 60)));
        return;
    }
    // Made again as a whole: writes that reached their files before the stop write the same text.
    Apply(group);
    // A stop during recovery leaves the journal in place, and the next start begins again from the
    // full record.
    AtomicFile::Remove(_dataFolder, FileName);
    Log::Info(fmt::format("Save store: finished a save a stop interrupted ({} values{})",
                          group.data.size() + group.preferences.size(), group.erase ? ", after erasing progress" : ""));
}

}  // namespace platform
