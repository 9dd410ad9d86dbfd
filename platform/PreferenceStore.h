#pragma once
// The preference store: integers by key, for the few values that must outlive a reset of
// progress (level-ups still to be shown, the reward counter). It lives in its own folder,
// outside the app data folder, as one JSON object in "preferences.json". Nothing is cached:
// every read reads the file and every write replaces it at once, atomically.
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

namespace platform {

class SaveJournal;

class PreferenceStore {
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

    std::filesystem::path _folder;
    std::string _folderText;
    std::string _filePath;
    SaveJournal* _journal = nullptr;
};

}  // namespace platform
