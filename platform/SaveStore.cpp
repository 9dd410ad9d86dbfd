/*
 * Stores each value as a small JSON text in a file named by its identifier, with a memory of what
 * each file holds. Loads go through ReadText, which looks at the open group's held writes, then
 * its erase, then the memory, which Look fills from disk when a value is first asked for. Saves
 * turn the value into JSON text and go through WriteText, which either hands it to the journal or
 * calls Write directly; the journal calls Write back when a group is made. Memory follows a write
 * only when the text is in its file, is covered by a journal, or is to live in memory for the
 * session. A value that cannot be used is moved aside and the caller's default is returned.
 */
#include "platform/SaveStore.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FromChars.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/QuotedText.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Parses the whole text as one JSON value; a discarded value when it is not valid JSON or nests
// deeper than any stored value can.
Json ParseJson(std::string_view text) { return ParseJsonLimited(text); }

// The unsigned case comes first because the JSON library reads a number without a minus sign as
// unsigned, which leaves the negative ones for the second branch. Nothing is rounded or clamped:
// 2147483648 is one past INT_MAX and gives no value, and neither does 3.0, which is read as a
// real.
std::optional<int> ParseInt(std::string_view text) {
    Json json = ParseJson(text);
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(value);
    } else if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    }
    return std::nullopt;
}

// Only the JSON words true and false count; 1 or "true" in quotes gives no value.
std::optional<bool> ParseBool(std::string_view text) {
    Json json = ParseJson(text);
    if (json.is_boolean()) return json.get<bool>();
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) {
    // This check settles that the text is exactly one number, so the search below finds its first
    // character and the end of the conversion needs no check. A file holding 5 is accepted and
    // loads as 5.0f.
    if (!ParseJson(text).is_number()) return std::nullopt;
    // The number is converted straight from its text to float: the JSON reader takes "-0" for
    // the integer 0 (losing the sign), and going through double could round twice.
    auto start = text.find_first_of("-0123456789");
    float value = 0;
    auto [end, ec] = FromChars(text.data() + start, text.data() + text.size(), value);
    (void)end;
    // 1e39 is a valid JSON number but too large for a float, so it ends here and LoadFloat treats
    // it as a wrong type.
    if (ec != std::errc()) return std::nullopt;  // beyond float range
    return value;
}

std::optional<std::string> ParseString(std::string_view text) {
    Json json = ParseJson(text);
    // The string is moved out of the local JSON value, which saves a copy.
    if (json.is_string()) return std::move(json.get_ref<std::string&>());
    return std::nullopt;
}

// The text without the blanks JSON allows around a value.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(blanks);
    // For " 12\n" first is 1 and last is 2, so two characters from position 1 are taken: "12". A
    // text of blanks alone has returned empty above, which SaveRaw then refuses as no value.
    return text.substr(first, last - first + 1);
}

// Makes the end of a log line that SetAside starts with the identifier, such as "coins" holds
// "true", not an integer; reading the default 0.
std::string WrongType(std::string_view text, std::string_view typeName, std::string_view defaultText) {
    return fmt::format("holds {}, not {}; reading the default {}", QuotedText(text, 60), typeName, defaultText);
}

}  // namespace

// Each member is built from the one before it, so the class must declare them in this same order.
SaveStore::SaveStore(std::filesystem::path folder)
    : _folder(std::move(folder)), _folderText(_folder.native()), _handle(_folderText), _journal(_handle) {
    if (!_folderText.empty()) AtomicFile::RemoveLeftovers(_handle);
    // The journal keeps this address and calls the store through it, so the store must stay where
    // it was made.
    _journal.SetDataSide(this);
}

bool SaveStore::IsValidIdentifier(std::string_view id) {
    // The ".." rule reaches further than paths: it keeps values apart from the journal's name and
    // from the "..bad" names of files kept aside. "a.b" is allowed, "a..b" is not.
    if (id.empty() || id == "." || id.find("..") != std::string_view::npos) return false;
    for (char c : id) {
        // Where char is signed, the bytes of a UTF-8 character above 0x7F would be negative and
        // count as control characters. As unsigned values they pass.
        auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool SaveStore::CheckIdentifier(std::string_view id) {
    if (IsValidIdentifier(id)) return true;
    Log::Error(fmt::format(
        "Save store: refused identifier {}: it must not be empty nor hold '/', '\\', \"..\" or a control character",
        QuotedText(id)));
    return false;
}

// Null means that the file could not be turned into an entry: either it was refused, with the
// reason in *error, or *folderUnusable is set. Neither case is remembered here, which leaves the
// reporting to the caller.
const SaveStore::Known* SaveStore::Look(std::string_view id, std::string* error, bool* folderUnusable) const {
    // A missing file is remembered too, so asking again for an absent value does not go back to
    // the disk.
    if (auto it = _known.find(id); it != _known.end()) return &it->second;
    // After an erase in memory the old files may still be in the folder and must not come back.
    // Values saved since then have an entry and were found above.
    if (_folderText.empty() || _erasedInMemory) return &_known[std::string(id)];  // absent
    Known known;
    switch (AtomicFile::Read(_handle, id, &known.text, error)) {
        case AtomicFile::ReadStatus::Ok: known.state = Known::State::Text; break;
        case AtomicFile::ReadStatus::Missing: known.text.clear(); break;
        case AtomicFile::ReadStatus::Unreadable: known.state = Known::State::Unreadable; known.text.clear(); break;
        case AtomicFile::ReadStatus::Refused: return nullptr;
        case AtomicFile::ReadStatus::FolderUnusable: *folderUnusable = true; return nullptr;
    }
    auto [it, added] = _known.emplace(std::string(id), std::move(known));
    // Logged when the entry is made; later calls return from the memory above, so the line is not
    // repeated on each load.
    if (it->second.state == Known::State::Unreadable)
        Log::Error(fmt::format("Save store: cannot open {} in {} ({}); the file is left as it is, not saved over "
                               "in this session, and reads as the default",
                               QuotedText(id), _folderText, *error));
    return &it->second;
}

// An empty defaultText means that the caller has no default to fall back on: a refused file is
// then reported and left in place instead of being moved aside.
bool SaveStore::ReadText(std::string_view id, std::string* text, std::string_view defaultText) const {
    if (!CheckIdentifier(id)) return false;
    // Held writes are looked up before the erase, so that a value saved after DeleteAll in the
    // same group is seen: with coins saved as 3 after the erase, coins reads 3 and the other
    // values read as absent.
    if (const std::string* held = _journal.Held(SaveJournal::Place::Data, id)) {
        *text = *held;
        return true;
    }
    if (_journal.ErasesData()) return false;  // gone with the erase the open group holds
    if (_folderText.empty()) return false;  // no folder: nothing was ever stored
    std::string error;
    bool folderUnusable = false;
    if (const Known* known = Look(id, &error, &folderUnusable)) {
        switch (known->state) {
            case Known::State::Text: *text = known->text; return true;
            case Known::State::Absent: return false;
            case Known::State::Unreadable:
                // The file's content is unknown, but once the game has saved this value, the text
                // of this session is what it reads.
                if (!known->saved) return false;
                *text = known->text;
                return true;
        }
    }
    // Reached only when Look gave no entry. An unusable folder says nothing about the file itself,
    // so there is no attempt to move it.
    if (!folderUnusable && !defaultText.empty()) {
        SetAside(id, fmt::format("cannot be read ({}); reading the default {}", error, defaultText));
        return false;
    }
    Log::Error(fmt::format("Save store: cannot read {} in {}: {}", QuotedText(id), _folderText, error));
    // A folder that cannot be used reads as empty from now on, with this one line for the value.
    if (folderUnusable) _known[std::string(id)] = Known{};
    return false;
}

void SaveStore::SetAside(std::string_view id, std::string_view problem) const {
    std::string keptAs, error;
    _known[std::string(id)] = Known{};  // read as absent from now on, whatever is left there
    if (AtomicFile::SetAside(_handle, id, &keptAs, &error))
        Log::Error(fmt::format("Save store: {} {}; the file is kept as {} in {}", QuotedText(id), problem,
                               QuotedText(keptAs), _folderText));
    else
        Log::Error(fmt::format("Save store: {} {}; it could not be kept aside: {}", QuotedText(id), problem, error));
}

bool SaveStore::WriteText(std::string_view id, std::string_view jsonText) {
    if (!CheckIdentifier(id)) return false;
    if (_journal.IsOpen() || _journal.HasPending()) {
        // True here means that the write is held; the file changes when the outermost group
        // closes.
        if (_journal.IsOpen()) {
            _journal.Hold(SaveJournal::Place::Data, id, std::string(jsonText));
            return true;
        }
        // An older group waits in the journal: this write goes after it, or not at all.
        _journal.Open();
        // A group of one write is enough, since closing it makes Commit finish the waiting journal
        // first.
        _journal.Hold(SaveJournal::Place::Data, id, std::string(jsonText));
        _journal.Close();
        return true;
    }
    std::string error;
    // A failed direct write leaves both memory and file at the old value, because Write remembers
    // the text only on success when there is no journal.
    if (Write(id, std::string(jsonText), /*journaled=*/false, &error)) return true;
    Log::Error(fmt::format("Save store: cannot save {} in {}: {}; the old value stays", QuotedText(id),
                           _folderText, error));
    return false;
}

bool SaveStore::Write(std::string_view id, const std::string& text, bool journaled, std::string* error) {
    auto it = _known.find(id);
    if (it != _known.end() && it->second.state == Known::State::Unreadable) {
        // Never saved over: the value lives in memory for the session.
        it->second.text = text;
        // This flag lets ReadText tell a text saved in this session from an unreadable file that
        // nothing has replaced.
        it->second.saved = true;
        return true;
    }
    // Called only on the paths where the text has become the value to read, so that a plain failed
    // write does not change what loads return.
    auto remember = [&] {
        Known& known = _known[std::string(id)];
        known.state = Known::State::Text;
        known.text = text;
    };
    if (_inMemoryOnly) {
        remember();
        return true;
    }
    if (AtomicFile::Write(_handle, id, text, error)) {
        remember();
        // The observer hears only of texts that reached their file, not of those kept in memory.
        if (_writeObserver) _writeObserver(id, text);
        return true;
    }
    const int failure = AtomicFile::LastWriteError();
    if (AtomicFile::IsForbidden(failure)) {
        // The folder may not be written: the session goes on from memory.
        KeepInMemoryOnly(fmt::format("cannot save {}: {}", QuotedText(id), *error));
        remember();
        // This counts as success: the value is readable for the rest of the session, and a group
        // being applied must not be left pending for it.
        return true;
    }
    // The journal of the group holds the text: memory follows it, the file catches up.
    if (journaled) remember();
    // False is returned even when the text was just remembered, so that the journal keeps the
    // group and tries the file again.
    return false;
}

bool SaveStore::Holds(std::string_view name, std::string_view text) { return HoldsText(name, text); }

void SaveStore::KeepInMemoryOnly(std::string_view why) {
    // Only the first reason is logged; later calls find the store already switched.
    if (_inMemoryOnly) return;
    _inMemoryOnly = true;
    Log::Error(fmt::format("Save store: {}; progress is kept for this session only, nothing more is written to {}",
                           why, _folderText));
}

void SaveStore::Revert() {
    // The group's writes were only ever held by the journal: memory already holds the values
    // before it. What keeps them elsewhere reads them again.
    _erased.Raise();
    if (_reverted) _reverted();
}

// The next read goes to the file again. The entry's unreadable mark and any text that lived only
// in memory go with it.
void SaveStore::Forget(std::string_view id) {
    if (auto it = _known.find(id); it != _known.end()) _known.erase(it);
}

void SaveStore::ForgetAll() { _known.clear(); }

void SaveStore::SaveInt(std::string_view id, int value) {
    fmt::format_int text(value);
    // The view points into the local formatter and ends with this function, so WriteText has to
    // copy the digits, which it does on each path.
    WriteText(id, std::string_view(text.data(), text.size()));
}

void SaveStore::SaveIntIfChanged(std::string_view id, int value) {
    fmt::format_int text(value);
    std::string_view wanted(text.data(), text.size());
    // The comparison is between texts, not numbers: a file holding "5" and a line break does not
    // match 5 and is written again. An absent value does not match either, even if the caller's
    // default is the same number.
    if (HoldsText(id, wanted)) return;
    WriteText(id, wanted);
}

bool SaveStore::HoldsText(std::string_view id, std::string_view text) const {
    // An invalid identifier gives a quiet false, and the save that follows reports it.
    if (!IsValidIdentifier(id)) return false;
    if (const std::string* held = _journal.Held(SaveJournal::Place::Data, id)) return *held == text;
    if (_journal.ErasesData() || _folderText.empty()) return false;
    std::string error;
    bool folderUnusable = false;
    const Known* known = Look(id, &error, &folderUnusable);
    // An unreadable or refused file counts as not holding the text, so the caller goes on to write
    // instead of skipping the save.
    return known && known->state == Known::State::Text && known->text == text;
}

void SaveStore::SaveBool(std::string_view id, bool value) { WriteText(id, value ? "true" : "false"); }

void SaveStore::SaveFloat(std::string_view id, float value) {
    if (!std::isfinite(value)) {
        // A bad identifier already gets its own line from CheckIdentifier, so one failed save does
        // not log two.
        if (CheckIdentifier(id))
            Log::Error(fmt::format("Save store: cannot save {}: {} has no JSON form; the old value stays",
                                   QuotedText(id), value));
        return;
    }
    // The library writes the shortest digits that read back as the same float: 0.1f becomes 0.1,
    // which ParseFloat turns into 0.1f again.
    WriteText(id, fmt::format("{}", value));
}

void SaveStore::SaveString(std::string_view id, std::string_view value) {
    std::string text;
    try {
        // dump adds the quotes and escapes, and throws when the text is not valid UTF-8. Catching
        // that here keeps such text away from the journal.
        text = Json(std::string(value)).dump();
    } catch (const Json::type_error&) {
        if (CheckIdentifier(id))
            Log::Error(fmt::format("Save store: cannot save {}: the text {} is not UTF-8; the old value stays",
                                   QuotedText(id), QuotedText(value, 60)));
        return;
    }
    WriteText(id, text);
}

// The default is turned into text only for the log lines. It is not saved: after a wrong type the
// file is moved aside and the value stays absent until the next save.
int SaveStore::LoadInt(std::string_view id, int defaultValue) const {
    const std::string defaultText = fmt::format("{}", defaultValue);
    std::string text;
    if (!ReadText(id, &text, defaultText)) return defaultValue;
    if (auto value = ParseInt(text)) return *value;
    SetAside(id, WrongType(text, "an integer", defaultText));
    return defaultValue;
}

bool SaveStore::LoadBool(std::string_view id, bool defaultValue) const {
    const std::string_view defaultText = defaultValue ? "true" : "false";
    std::string text;
    if (!ReadText(id, &text, defaultText)) return defaultValue;
    if (auto value = ParseBool(text)) return *value;
    SetAside(id, WrongType(text, "true or false", defaultText));
    return defaultValue;
}

float SaveStore::LoadFloat(std::string_view id, float defaultValue) const {
    const std::string defaultText = fmt::format("{}", defaultValue);
    std::string text;
    if (!ReadText(id, &text, defaultText)) return defaultValue;
    if (auto value = ParseFloat(text)) return *value;
    SetAside(id, WrongType(text, "a float", defaultText));
    return defaultValue;
}

std::string SaveStore::LoadString(std::string_view id, std::string_view defaultValue) const {
    // Quoting gives two quote marks even for an empty default, so ReadText does not take it for a
    // caller without one.
    const std::string defaultText = QuotedText(defaultValue);
    std::string text;
    if (!ReadText(id, &text, defaultText)) return std::string(defaultValue);
    if (auto value = ParseString(text)) return std::move(*value);
    SetAside(id, WrongType(text, "a string", defaultText));
    return std::string(defaultValue);
}

// Returns the stored text without checking its type, so a caller gets the quotes and escapes of a
// string as they are in the file.
std::optional<std::string> SaveStore::LoadRaw(std::string_view id) const {
    std::string text;
    if (!ReadText(id, &text, /*defaultText=*/{})) return std::nullopt;
    return text;
}

bool SaveStore::SaveRaw(std::string_view id, std::string_view jsonText) {
    // Checked before the value, so that a bad identifier is the one problem reported.
    if (!CheckIdentifier(id)) return false;
    std::string_view value = Trimmed(jsonText);
    Json json = ParseJson(value);
    // The parsed value serves only this check; what is stored is the trimmed text as written, so
    // 1.50 does not become 1.5. Objects, arrays and null are refused.
    if (!json.is_number() && !json.is_boolean() && !json.is_string()) {
        Log::Error(fmt::format("Save store: cannot save {}: {} is not one number, true, false or a string",
                               QuotedText(id), QuotedText(jsonText, 60)));
        return false;
    }
    return WriteText(id, value);
}

void SaveStore::DeleteAll() {
    if (_journal.IsOpen()) {
        _journal.HoldErase();
    } else if (_journal.HasPending()) {
        // After the older group that waits in the journal, as every write.
        _journal.Open();
        _journal.HoldErase();
        _journal.Close();
    } else {
        RemoveEverything(/*keepJournal=*/false);
    }
    // Raised even when the erase is only held, because reads inside the group already see the data
    // as absent. If the group is refused later, Revert raises it again so that the old values are
    // read back.
    _erased.Raise();
}

bool SaveStore::IsOwnFile(std::string_view name) const {
    if (name == SaveJournal::FileName || AtomicFile::IsAsideNameOf(name, SaveJournal::FileName) ||
        AtomicFile::IsTempName(name))
        return true;
    // Without an _ownFiles test, any file whose name is a valid identifier counts as the game's.
    auto isValue = [this](std::string_view id) {
        return IsValidIdentifier(id) && (_ownFiles ? _ownFiles(id) : true);
    };
    // A name kept aside holds ".." and so is no valid identifier; it is taken apart below. In
    // "coins..bad-2" the mark is at 5, so "coins" is tested as the value and the ending is checked
    // against it. A bare "..bad" has its mark at 0 and is not taken.
    if (isValue(name)) return true;
    // What was kept aside of a value: ID..bad, ID..bad-2 ...
    if (auto mark = name.rfind("..bad"); mark != std::string_view::npos && mark > 0)
        return isValue(name.substr(0, mark)) && AtomicFile::IsAsideNameOf(name, name.substr(0, mark));
    return false;
}

// keepJournal spares the journal during an erase that is itself part of a journaled group: without
// that file, a stop halfway would leave no record of the writes still to be made.
void SaveStore::RemoveEverything(bool keepJournal) {
    if (_folderText.empty()) return;
    // The memory goes first in each case, along with unreadable marks and texts kept only for this
    // session, so nothing from before the erase is read from it.
    _known.clear();
    if (_inMemoryOnly) {
        // Nothing reaches the folder this session: the erase is made in memory.
        _erasedInMemory = true;
        return;
    }
    std::vector<std::string> names;
    std::string error;
    if (!AtomicFile::List(_handle, &names, &error)) {
        Log::Error(fmt::format("Save store: cannot erase progress in {}: {}; nothing in it is removed", _folderText,
                               error));
        // The files are all still there, so the erase is made in memory instead: Look then answers
        // absent without reading them.
        _erasedInMemory = true;
        return;
    }
    bool allGone = true;
    for (const std::string& name : names) {
        if (keepJournal && name == SaveJournal::FileName) continue;
        if (!IsOwnFile(name)) continue;  // not the game's: it stays
        if (AtomicFile::Remove(_handle, name, &error)) continue;
        // A folder under one of the game's names was not made by the game: it is left as it is.
        if (error.find(std::strerror(EISDIR)) != std::string::npos) continue;
        // One file that cannot be deleted does not stop the loop; the others are still removed.
        allGone = false;
        Log::Error(fmt::format("Save store: cannot delete {} in {}: {}", QuotedText(name), _folderText, error));
    }
    // If a file stayed behind, unknown values read as absent without looking at the disk. A later
    // erase that removes everything sets this back, and files are read again.
    _erasedInMemory = !allGone;
}

}  // namespace platform
