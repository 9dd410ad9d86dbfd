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
// When the journal cannot be written (a full disk), none of the group's writes are made: the
// group is refused with one error line and the stores are told (Side::Revert), so that memory
// and disk agree on the progress before it; the next group writes normally once there is room.
// When it may not be written at all (a read-only folder), the stores keep this session's
// progress in memory only (Side::KeepInMemoryOnly). A step 2 write that fails leaves the journal
// in place: it is made again before the next group, or at the next start.
//
// A journal that cannot be used (not a file, not JSON, not this shape, a name that could reach
// outside its folder) is moved aside as "..journal..bad" with one error line; nothing of it is
// applied. The name holds "..", which no identifier can, so it is never read as a value. A
// journal whose writes fail when it is finished is kept, with one error line, for the next start.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class FolderHandle;

class SaveJournal {
public:
    static constexpr std::string_view FileName = "..journal";

    // Where a held write goes: a file of the app data folder (a save-store value) or of the
    // preference store's folder.
    enum class Place { Data, Preferences };

    // What a store does for the journal.
    class Side {
    public:
        virtual ~Side() = default;
        // Whether the store holds exactly this text under name already (from memory).
        virtual bool Holds(std::string_view name, std::string_view text) = 0;
        // Writes one file and keeps the text in memory. `journaled`: the group's journal is on
        // the disk, so the text is the store's truth even when the file cannot be written now.
        virtual bool Write(std::string_view name, const std::string& text, bool journaled, std::string* error) = 0;
        // Whether the store keeps its writes in memory only, for the rest of the session.
        virtual bool InMemoryOnly() const = 0;
        // From now on the store keeps its writes in memory only (with one error line saying why).
        virtual void KeepInMemoryOnly(std::string_view why) = 0;
        // A refused group: what the store held of it in memory is dropped.
        virtual void Revert() = 0;
        // The data side: removes the game's files of the folder (the erase of progress).
        virtual void EraseAll() {}
    };

    explicit SaveJournal(FolderHandle& dataFolder);

    void SetDataSide(Side* side) { _data = side; }
    void SetPreferencesSide(Side* side) { _preferences = side; }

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

    // Whether a journal on the disk waits for room to be finished: until it is, every write goes
    // through a group (a single one too), so that nothing newer reaches a file before it.
    bool HasPending() const { return _pending; }

    // Finishes the journal a killed game left, if any: called once the stores are made.
    void Recover();

private:
    // Writes in the order they were held (a later write of a file takes the earlier one's place).
    using Writes = std::vector<std::pair<std::string, std::string>>;
    struct Group {
        bool erase = false;
        Writes data;
        Writes preferences;
    };

    void Commit(Group group);
    // Makes every write of the group; false when one failed (with its reason in *error).
    bool Apply(const Group& group, bool journaled, std::string* error);
    // Makes a journal a failed Apply left, before anything newer; false when it still fails.
    bool FinishPending();
    // Drops writes that would leave their file as it is.
    void DropUnchanged(Group& group) const;
    std::string ToText(const Group& group) const;
    bool FromText(std::string_view text, Group* group, std::string* why) const;
    void SetAside(std::string_view problem) const;
    void KeepInMemoryOnly(std::string_view why);
    void Revert();

    FolderHandle* _dataFolder;
    Side* _data = nullptr;
    Side* _preferences = nullptr;
    int _depth = 0;
    Group _held;
    // A journal on the disk whose writes did not all reach their files.
    bool _pending = false;
    Group _pendingGroup;
};

}  // namespace platform
