#pragma once
// The preference store: integers by key, for the few values that must outlive a reset of
// progress (level-ups still to be shown, the reward counter). It lives in its own folder,
// outside the app data folder, as one JSON object in "preferences.json". The file is read once
// and then kept in memory; every write replaces it at once, atomically. A folder that may not
// be written keeps the values of the session in memory, with one error line (so a consent
// answer holds for the session); a file that may not be opened is left as it is.
//
// Nothing here throws. A file that cannot be read (see AtomicFile::Read) or is not a JSON object
// (nested no deeper than JsonLimits::MaxDepth) reads as empty with one error line, and is first
// moved aside ("preferences.json..bad") so that the next write cannot destroy what it held.
// Temporary files that a killed write left behind are removed when the store is made.
//
// Once it has joined the save store's journal (UseJournal), a write made while a write group is
// open is held there and made with the group's other writes, all or nothing; reads see it meanwhile.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/SaveJournal.h"

namespace platform {

class PreferenceStore : private SaveJournal::Side {
public:
    static constexpr std::string_view FileName = "preferences.json";

    // folder is created on the first write.
    explicit PreferenceStore(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return _folder; }

    int GetInt(std::string_view key, int defaultValue) const;
    // The stored integer, or nothing when the key is absent or does not hold an integer.
    std::optional<int> Find(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    // Removes every key that starts with `prefix`; writes nothing when no key does.
    void RemoveStartingWith(std::string_view prefix);
    // Every key that holds an integer, with its value, in key order (a copy of the progress reads
    // them all).
    std::vector<std::pair<std::string, int>> Entries() const;
    // Removes the key; writes nothing when it is absent. Held like SetInt inside a write group.
    void Remove(std::string_view key);

    // Forgets what memory holds of the file, changed behind the store's back: the next read
    // reads it.
    void Forget() {
        _known = false;
        _unreadable = false;
        _text.clear();
    }

    // Joins the write groups of the save store that owns journal (which must outlive this store,
    // or the next UseJournal come first); the engine joins its two stores when it makes them.
    void UseJournal(SaveJournal& journal);

private:
    // The stored object; an empty one when the file is missing or (with an error line, moved
    // aside) unusable.
    nlohmann::json LoadObject() const;
    // Writes the object's text (held by an open write group, if any); `what` names the change
    // in the error line of a failed write.
    void Store(std::string text, std::string_view what);
    // Moves the file aside and logs one error line with `problem` and where the file went.
    void SetAside(std::string_view problem) const;

    // SaveJournal::Side
    bool Holds(std::string_view name, std::string_view text) override;
    bool Write(std::string_view name, const std::string& text, bool journaled, std::string* error) override;
    bool InMemoryOnly() const override { return _inMemoryOnly; }
    void KeepInMemoryOnly(std::string_view why) override;
    void Revert() override {}
    // The file's text as memory holds it; read from the file the first time.
    const std::string* Text() const;

    std::filesystem::path _folder;
    std::string _folderText;
    std::string _filePath;
    mutable FolderHandle _handle;
    SaveJournal* _journal = nullptr;
    mutable bool _known = false;      // _text holds what the file holds (or would)
    mutable bool _unreadable = false;  // the file may not be opened: never written this session
    mutable std::string _text;         // empty: no file
    bool _inMemoryOnly = false;
};

}  // namespace platform
