#pragma once
// All-or-nothing saves across both stores. While a write group is open (platform::SaveBatch),
// the save store and the preference store hand their writes here instead of replacing files, and
// their reads see what is held here first. When the outermost group closes, every held write is
// made at once:
//
//   1. the whole group goes to one file, "..journal" in the app data folder, in one atomic
//      replace: {"erase":B,"data":{ID:TEXT...},"preferences":{NAME:TEXT...}}, each TEXT the exact
//      content its file will hold ("preferences" names the preference store's file);
//   2. each write is made with the usual atomic replace (an erase of the data folder first);
//   3. the journal is removed.
//
// A game killed before step 1 ends keeps the state before the group; one killed after it finds
// the journal when the stores open (Recover) and makes the writes again, reaching the state after
// it. A write that would not change its file is dropped, and a group left with a single write and
// no erase makes it directly: one value costs one atomic replace, never a journal.
//
// A journal that cannot be used (not a file, not JSON, not this shape, a name that could reach
// outside its folder) is moved aside as "..journal..bad" with one error line; nothing of it is
// applied. The name holds "..", which no identifier can, so it is never read as a value.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class SaveJournal {
public:
    static constexpr std::string_view FileName = "..journal";

    // Where a held write goes: a file of the app data folder (a save-store value) or of the
    // preference store's folder.
    enum class Place { Data, Preferences };

    explicit SaveJournal(std::string dataFolder);

    // The preference store's folder, given when that store joins (PreferenceStore::UseJournal).
    void SetPreferencesFolder(std::string folder) { _preferencesFolder = std::move(folder); }
    // Called with every save-store value the group wrote to its file (the store's write observer).
    void SetDataWritten(std::function<void(std::string_view id, std::string_view text)> written) {
        _dataWritten = std::move(written);
    }

    // Opens a group, or joins the one open: only the outermost Close makes the writes.
    void Open() { ++_depth; }
    void Close();
    bool IsOpen() const { return _depth > 0; }

    // Holds a write of the open group; a later write of the same file replaces it.
    void Hold(Place place, std::string_view name, std::string text);
    // Holds the erase of every file of the app data folder; it drops the data writes held so far.
    void HoldErase();
    // The held content of a file, or nothing when the group holds no write for it.
    const std::string* Held(Place place, std::string_view name) const;
    // Whether the open group erases the data folder (a file it holds no write for reads as absent).
    bool ErasesData() const { return _held.erase; }

    // Finishes the journal a killed game left, if any: called once the stores are made.
    void Recover();

    // Removes every entry of a folder but the journal; the save store's erase.
    using EraseFolder = std::function<void()>;
    void SetEraseFolder(EraseFolder erase) { _eraseFolder = std::move(erase); }

private:
    // Writes in the order they were held (a later write of a file takes the earlier one's place).
    using Writes = std::vector<std::pair<std::string, std::string>>;
    struct Group {
        bool erase = false;
        Writes data;
        Writes preferences;
    };

    void Commit(Group group);
    void Apply(const Group& group);
    // Drops writes that would leave their file as it is.
    void DropUnchanged(Group& group) const;
    std::string ToText(const Group& group) const;
    bool FromText(std::string_view text, Group* group, std::string* why) const;
    void SetAside(std::string_view problem) const;

    std::string _dataFolder;
    std::string _preferencesFolder;
    std::function<void(std::string_view, std::string_view)> _dataWritten;
    EraseFolder _eraseFolder;
    int _depth = 0;
    Group _held;
};

}  // namespace platform
