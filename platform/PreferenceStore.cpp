/*
 * Serves integer preferences from one JSON object that is kept in memory as text and parsed afresh
 * for each call. LoadObject takes the newest source it finds: the text held in the journal, then
 * the text in memory, then the file. The changing methods edit that parsed copy and pass the whole
 * dumped object to Store, which gives it to the journal or writes it through Write. The flags
 * _known, _unreadable and _inMemoryOnly decide between them whether the file is read again and
 * whether it may be written.
 */
#include "platform/PreferenceStore.h"

#include <fmt/format.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/QuotedText.h"
#include "platform/SaveJournal.h"

namespace platform {

using Json = nlohmann::json;

// The initialisers read _folder after the argument has been moved into it, so they rely on _folder
// being declared first, and on _folderText being declared before _handle.
PreferenceStore::PreferenceStore(std::filesystem::path folder)
    : _folder(std::move(folder)),
      _folderText(_folder.native()),
      _filePath((_folder / FileName).native()),
      _handle(_folderText) {
    if (!_folderText.empty()) AtomicFile::RemoveLeftovers(_handle);
}

void PreferenceStore::SetAside(std::string_view problem) const {
    std::string keptAs, error;
    // Marking the empty text as known keeps later reads from opening the file again and logging
    // the same problem twice.
    _known = true;
    _text.clear();
    if (AtomicFile::SetAside(_handle, FileName, &keptAs, &error))
        Log::Error(fmt::format("Preference store: {} {}; it reads as empty and is kept as {} in {}", _filePath, problem,
                               QuotedText(keptAs), _folderText));
    else
        Log::Error(fmt::format("Preference store: {} {}; it reads as empty (it could not be kept aside: {})", _filePath,
                               problem, error));
}

void PreferenceStore::UseJournal(SaveJournal& journal) {
    // The link goes both ways: the store hands its texts to the journal, and the journal calls
    // back through the Side methods.
    _journal = &journal;
    journal.SetPreferencesSide(this);
}

const std::string* PreferenceStore::Text() const {
    // A null result means that nothing has been loaded yet. A known but empty text is different:
    // it stands for no file, and LoadObject turns it into an empty object without touching the
    // disk.
    if (_known) return &_text;
    return nullptr;
}

bool PreferenceStore::Holds(std::string_view, std::string_view text) {
    LoadObject();  // reads the file once
    // An empty text or an unopenable file never counts as a match, since neither shows that the
    // file holds the given text.
    return _known && !_unreadable && !_text.empty() && _text == text;
}

void PreferenceStore::KeepInMemoryOnly(std::string_view why) {
    // Only the first call logs. Forget does not clear this flag, so the store stays in memory for
    // the rest of its life.
    if (_inMemoryOnly) return;
    _inMemoryOnly = true;
    Log::Error(fmt::format("Preference store: {}; the preferences are kept for this session only, nothing more is "
                           "written to {}",
                           why, _filePath));
}

bool PreferenceStore::Write(std::string_view, const std::string& text, bool journaled, std::string* error) {
    auto remember = [&] {
        _known = true;
        _text = text;
    };
    // Reports success although nothing reaches the disk: the values count as stored for this
    // session, and the caller logs no failure.
    if (_unreadable || _inMemoryOnly) {
        remember();
        return true;
    }
    if (AtomicFile::Write(_handle, FileName, text, error)) {
        remember();
        return true;
    }
    const int failure = AtomicFile::LastWriteError();
    // A forbidden write switches the store to memory and still returns true; other failures return
    // false and leave later writes free to try the file again.
    if (AtomicFile::IsForbidden(failure)) {
        KeepInMemoryOnly(*error);
        remember();
        return true;
    }
    // A failed journaled write still puts the new text in memory, so reads give the new values. A
    // failed direct write leaves the old text there.
    if (journaled) remember();
    return false;
}

Json PreferenceStore::LoadObject() const {
    if (_journal)
        if (const std::string* held = _journal->Held(SaveJournal::Place::Preferences, FileName))
            return Json::parse(*held);  // held by this store, from an object it wrote
    if (const std::string* known = Text()) return known->empty() ? Json::object() : Json::parse(*known);
    // Set before the read, so whatever its outcome the file is tried once; after a failure, later
    // calls get the empty object from memory.
    _known = true;
    _text.clear();
    if (_folderText.empty()) return Json::object();  // no folder: nothing was ever stored
    std::string text;
    std::string error;
    switch (AtomicFile::Read(_handle, FileName, &text, &error)) {
        case AtomicFile::ReadStatus::Ok: break;
        case AtomicFile::ReadStatus::Missing: return Json::object();
        case AtomicFile::ReadStatus::Refused:
            SetAside("cannot be read (" + error + ")");
            return Json::object();
        case AtomicFile::ReadStatus::Unreadable:
            // From here on Write changes memory only, until Forget clears the flag.
            _unreadable = true;
            Log::Error(fmt::format("Preference store: cannot open {} ({}); it is left as it is, not written in this "
                                   "session, and reads as empty",
                                   _filePath, error));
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
    // Callers index, erase by key and take the object by reference, which would throw on an array
    // or a plain number.
    if (!json.is_object()) {
        SetAside(fmt::format("does not hold a JSON object but {}", QuotedText(text, 60)));
        return Json::object();
    }
    // Kept only after both checks, so text that was refused never gets into memory.
    _text = std::move(text);
    return json;
}

std::optional<int> PreferenceStore::Find(std::string_view key) const {
    Json json = LoadObject();
    auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    // The library also reports unsigned numbers as integers, so they are tested first and compared
    // as unsigned. 3000000000 exceeds INT_MAX and reads as absent, -5 takes the signed branch, and
    // 3.0 is a float and matches neither.
    if (it->is_number_unsigned()) {
        auto value = it->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(value);
    } else if (it->is_number_integer()) {
        auto value = it->get<std::int64_t>();
        if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    }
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
    std::string text;
    // Dumping throws when a string is not valid UTF-8. Only the local copy has been edited by
    // then, so returning leaves memory and file as they were.
    try {
        text = json.dump();
    } catch (const Json::type_error&) {
        Log::Error(fmt::format("Preference store: cannot set {}: the key is not UTF-8; nothing changed",
                               QuotedText(key)));
        return;
    }
    Store(std::move(text), fmt::format("set {}", QuotedText(key)));
}

void PreferenceStore::RemoveStartingWith(std::string_view prefix) {
    Json json = LoadObject();
    // get_ref gives the map inside json itself, so the erase works on the object that is dumped
    // below.
    const auto removed = std::erase_if(json.get_ref<Json::object_t&>(), [prefix](const auto& entry) {
        return std::string_view(entry.first).starts_with(prefix);
    });
    if (removed == 0) return;
    // Every key left was read from the file or set through SetInt, so it dumps as it did.
    Store(json.dump(), fmt::format("remove the keys starting with {}", QuotedText(prefix)));
}

std::vector<std::pair<std::string, int>> PreferenceStore::Entries() const {
    std::vector<std::pair<std::string, int>> entries;
    const Json json = LoadObject();
    // Values of other types, such as strings and fractions, are passed over without the error line
    // that Find writes.
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX))
            entries.emplace_back(key, static_cast<int>(value.get<std::uint64_t>()));
        else if (value.is_number_integer() && value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX)
            entries.emplace_back(key, static_cast<int>(value.get<std::int64_t>()));
    }
    return entries;
}

void PreferenceStore::Remove(std::string_view key) {
    Json json = LoadObject();
    if (json.erase(std::string(key)) == 0) return;
    // Every key left was read from the file or set through SetInt, so it dumps as it did.
    Store(json.dump(), fmt::format("remove {}", QuotedText(key)));
}

void PreferenceStore::Store(std::string text, std::string_view what) {
    // While a group is open the text is only held, and whoever opened the group closes it. With
    // none open but an older one pending, a direct write could later be overwritten by the older
    // text, so a group of its own is opened and closed around this one change.
    if (_journal && (_journal->IsOpen() || _journal->HasPending())) {
        // Held with the open group; or, while an older group waits in the journal, made after it.
        const bool own = !_journal->IsOpen();
        if (own) _journal->Open();
        _journal->Hold(SaveJournal::Place::Preferences, FileName, std::move(text));
        if (own) _journal->Close();
        return;
    }
    std::string error;
    // Not journaled, so on failure memory keeps the previous text and the next read agrees with
    // the error line.
    if (!Write(FileName, text, /*journaled=*/false, &error))
        Log::Error(fmt::format("Preference store: cannot {} in {}: {}; the old values stay", what, _filePath, error));
}

}  // namespace platform
