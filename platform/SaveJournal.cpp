/*
 * Turns a finished group of held writes into file changes that either all happen or can be
 * completed later. Hold and HoldErase only change memory; the outermost Close hands the group to
 * Commit, which drops the writes that change nothing, finishes an older pending group, writes the
 * journal, applies the writes through the two sides and removes the journal. Recover takes the
 * same path from the other end: it reads a journal back, checks it whole, and applies it. The
 * order is what protects the data: no file of a journaled group changes before its journal is on
 * disk, and no newer group is applied while an older one is pending.
 */
#include "platform/SaveJournal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/QuotedText.h"
#include "platform/SaveStore.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// A plain scan is enough to find the one entry, since Hold keeps each name once per list. The
// pointer leads into the vector, so it lasts only until the list changes.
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

SaveJournal::SaveJournal(FolderHandle& dataFolder) : _dataFolder(&dataFolder) {}

void SaveJournal::Hold(Place place, std::string_view name, std::string text) {
    Writes& writes = place == Place::Data ? _held.data : _held.preferences;
    // Replacing in place keeps one write per file: holding a=1, b=2, a=3 leaves a=3, b=2, which
    // counts as two writes in Commit.
    if (std::string* held = Find(writes, name))
        *held = std::move(text);
    else
        writes.emplace_back(std::string(name), std::move(text));
}

void SaveJournal::HoldErase() {
    _held.erase = true;
    // Only data writes made before the erase are dropped. Those held afterwards stay in the group
    // and survive, because Apply erases first; preference writes are not touched by an erase.
    _held.data.clear();
}

// Null means that the group has no write for the name, which differs from a held text that is
// empty.
const std::string* SaveJournal::Held(Place place, std::string_view name) const {
    return Find(place == Place::Data ? _held.data : _held.preferences, name);
}

void SaveJournal::Close() {
    // A Close without an open group does nothing, so the depth cannot go below zero.
    if (_depth == 0) return;
    if (--_depth > 0) return;
    // The held group must be emptied before Commit runs. DropUnchanged asks the stores what they
    // hold, and the save store looks at held writes first: with the group still in place each data
    // write would match itself and be dropped.
    Commit(std::exchange(_held, Group{}));
}

void SaveJournal::DropUnchanged(Group& group) const {
    // After an erase every data file is gone: each data write then changes its file.
    if (!group.erase && _data)
        std::erase_if(group.data, [this](const auto& write) { return _data->Holds(write.first, write.second); });
    // Preferences are compared even when the group erases, since the erase concerns the data side
    // alone.
    if (_preferences)
        std::erase_if(group.preferences,
                      [this](const auto& write) { return _preferences->Holds(write.first, write.second); });
}

// Both stores switch together, so that one does not go on writing to disk while the other keeps
// its half of a group in memory.
void SaveJournal::KeepInMemoryOnly(std::string_view why) {
    if (_data) _data->KeepInMemoryOnly(why);
    if (_preferences) _preferences->KeepInMemoryOnly(why);
}

void SaveJournal::Revert() {
    if (_data) _data->Revert();
    if (_preferences) _preferences->Revert();
}

bool SaveJournal::FinishPending() {
    // With nothing pending this succeeds at once, so Commit can call it before any journaled
    // group.
    if (!_pending) return true;
    std::string error;
    // The whole group is made again, including writes that succeeded the first time; they put the
    // same text in place. On failure the group stays pending for the next try.
    if (!Apply(_pendingGroup, /*journaled=*/true, &error)) return false;
    std::string removeError;
    AtomicFile::Remove(*_dataFolder, FileName, &removeError);
    _pending = false;
    _pendingGroup = {};
    Log::Info("Save store: finished the save that a full disk had held up");
    return true;
}

void SaveJournal::Commit(Group group) {
    DropUnchanged(group);
    const std::size_t writes = group.data.size() + group.preferences.size();
    // An erase counts as work even without writes, so a lone erase goes on while a group whose
    // writes were all unchanged ends here.
    if (writes == 0 && !group.erase) return;
    const bool inMemory = (_data && _data->InMemoryOnly()) || (_preferences && _preferences->InMemoryOnly());
    // One write is atomic on its own; without a data folder there is nowhere to keep a journal.
    const bool journaled = (group.erase || writes > 1) && !_dataFolder->Path().empty() && !inMemory;
    std::string error;
    // A group that needs no journal of its own still waits for the pending one. Otherwise the
    // older group, made later, would put its old text over the newer value.
    if (journaled || _pending) {
        if (!FinishPending()) {
            Log::Error(fmt::format("Save store: an earlier save is still waiting for room in {}; none of the {} "
                                       "writes of this action are made, and the game goes back to the progress before it",
                                       _dataFolder->Path(), writes));
            Revert();
            return;
        }
    }
    if (journaled && !AtomicFile::Write(*_dataFolder, FileName, ToText(group), &error)) {
        const int failure = AtomicFile::LastWriteError();
        if (AtomicFile::IsForbidden(failure)) {
            // A folder that may not be written: nothing of this session can reach it, so every
            // store keeps its values in memory, the group's with them.
            KeepInMemoryOnly(fmt::format("cannot write the journal in {}: {}", _dataFolder->Path(), error));
            // This comes after the switch to memory, so the save store's Write only remembers the
            // text and does not try the folder again.
            Apply(group, /*journaled=*/false, &error);
            return;
        }
        Log::Error(fmt::format("Save store: cannot write the journal in {}: {}; none of the {} writes of this "
                                   "action are made, and the game goes back to the progress before it",
                                   _dataFolder->Path(), error, writes));
        Revert();
        return;
    }
    if (!Apply(group, journaled, &error)) {
        if (journaled) {
            // The journal holds the group: it is made again before the next group, or at the next start.
            Log::Error(fmt::format("Save store: a save could not be finished in {}: {}; it is kept in the journal and "
                                   "made as soon as there is room",
                                   _dataFolder->Path(), error));
            // The group is also kept in memory, so FinishPending can repeat it without reading the
            // journal back.
            _pending = true;
            _pendingGroup = std::move(group);
        }
        return;
    }
    // The journal has served its purpose once each write is in its file. Left on disk, it would be
    // made again by Recover at the next start.
    if (journaled) {
        std::string removeError;
        if (!AtomicFile::Remove(*_dataFolder, FileName, &removeError))
            Log::Error(fmt::format("Save store: cannot remove the journal in {}: {}", _dataFolder->Path(), removeError));
    }
}

bool SaveJournal::Apply(const Group& group, bool journaled, std::string* error) {
    bool ok = true;
    std::string failure;
    // The erase goes first, or it would remove the files that the group's own data writes create.
    if (group.erase && _data) _data->EraseAll();
    // The `ok` test comes last in the condition, so Write runs for each entry even after a
    // failure. If the second of three writes fails, the third is still made, and *error keeps the
    // second's reason.
    for (const auto& [id, text] : group.data)
        if (_data && !_data->Write(id, text, journaled, &failure) && ok) {
            ok = false;
            *error = failure;
        }
    for (const auto& [name, text] : group.preferences)
        if (_preferences && !_preferences->Write(name, text, journaled, &failure) && ok) {
            ok = false;
            *error = failure;
        }
    return ok;
}

std::string SaveJournal::ToText(const Group& group) const {
    // Each file's text becomes a JSON string inside the journal, not a nested value, so its exact
    // bytes come back on recovery: a file holding 5 is stored as "5", and one holding "hi" as
    // "\"hi\"".
    Json data = Json::object();
    for (const auto& [id, text] : group.data) data[id] = text;
    Json preferences = Json::object();
    for (const auto& [name, text] : group.preferences) preferences[name] = text;
    // Held texts are valid UTF-8: the stores refuse anything else before holding it.
    return Json{{"erase", group.erase}, {"data", data}, {"preferences", preferences}}.dump(
        -1, ' ', false, Json::error_handler_t::replace);
}

bool SaveJournal::FromText(std::string_view text, Group* group, std::string* why) const {
    Json json = ParseJsonLimited(text, why);
    if (json.is_discarded()) return false;
    // The shape is checked in full before anything is taken out, so the typed reads below cannot
    // meet a missing member or a wrong type.
    if (!json.is_object() || !json.contains("erase") || !json["erase"].is_boolean() || !json.contains("data") ||
        !json["data"].is_object() || !json.contains("preferences") || !json["preferences"].is_object()) {
        *why = "it is not an object of \"erase\", \"data\" and \"preferences\"";
        return false;
    }
    group->erase = json["erase"].get<bool>();
    const std::pair<const char*, Writes*> members[] = {{"data", &group->data}, {"preferences", &group->preferences}};
    for (const auto& [member, writes] : members) {
        for (const auto& [name, content] : json[member].items()) {
            // One bad entry refuses the whole journal, because applying the rest would break
            // all-or-nothing. The group may be partly filled by then, so the caller must drop it
            // when this returns false.
            if (!SaveStore::IsValidIdentifier(name) || !content.is_string()) {
                *why = fmt::format("{} of {} is not a file name with its text", QuotedText(name, 60), member);
                return false;
            }
            writes->emplace_back(name, content.get<std::string>());
        }
    }
    return true;
}

// The problem is worded to continue "the journal ...", as in "cannot be read (...)".
void SaveJournal::SetAside(std::string_view problem) const {
    std::string keptAs, error;
    if (AtomicFile::SetAside(*_dataFolder, FileName, &keptAs, &error))
        Log::Error(fmt::format("Save store: the journal {}; nothing of it is applied and it is kept as {} in {}",
                               problem, QuotedText(keptAs), _dataFolder->Path()));
    else
        Log::Error(fmt::format("Save store: the journal {}; nothing of it is applied (it could not be kept aside: {})",
                               problem, error));
}

// Both sides must be set before this call: Apply skips a side that is null, and the journal would
// then be removed as finished without those writes.
void SaveJournal::Recover() {
    if (_dataFolder->Path().empty()) return;
    std::string text, error;
    switch (AtomicFile::Read(*_dataFolder, FileName, &text, &error)) {
        case AtomicFile::ReadStatus::Ok: break;
        case AtomicFile::ReadStatus::Missing:
        case AtomicFile::ReadStatus::FolderUnusable: return;  // the stores report an unusable folder themselves
        case AtomicFile::ReadStatus::Refused: SetAside("cannot be read (" + error + ")"); return;
        case AtomicFile::ReadStatus::Unreadable:
            // What it holds is unknown and it may still be finished by a start that can read it:
            // nothing this session does may reach the disk before it.
            KeepInMemoryOnly(fmt::format("the journal of an interrupted save in {} cannot be read ({}); it is left "
                                         "for a start that can read it",
                                         _dataFolder->Path(), error));
            return;
    }
    Group group;
    std::string why;
    if (!FromText(text, &group, &why)) {
        SetAside(fmt::format("does not hold a save ({}): {}", why, QuotedText(text, 60)));
        return;
    }
    const std::size_t values = group.data.size() + group.preferences.size();
    // Made again as a whole: writes that reached their files before the stop write the same text.
    if (!Apply(group, /*journaled=*/true, &error)) {
        // The stores hold the journal's values now; nothing more may reach the disk before the
        // journal is finished, at a start that can write.
        KeepInMemoryOnly(fmt::format("could not finish a save a stop interrupted ({} values): {}; the journal is kept "
                                     "for the next start",
                                     values, error));
        return;
    }
    std::string removeError;
    // A journal that stays would be made again at the next start, over anything saved in between.
    // Keeping this session in memory leaves nothing on disk for it to overwrite.
    if (!AtomicFile::Remove(*_dataFolder, FileName, &removeError)) {
        KeepInMemoryOnly(fmt::format("finished a save a stop interrupted but cannot remove its journal: {}",
                                     removeError));
        return;
    }
    Log::Info(fmt::format("Save store: finished a save a stop interrupted ({} values{})", values,
                          group.erase ? ", after erasing progress" : ""));
}

}  // namespace platform
