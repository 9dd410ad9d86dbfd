#pragma once
// The save store: the player's progress as typed values by identifier, one small file per
// identifier directly inside the app data folder. The file is named exactly as the identifier
// and holds the value as compact JSON (a number, true or false, or a string). Every save replaces
// its file at once, atomically; a value is read from its file once and then from memory (the
// game is the folder's only writer: one game per folder, platform/FolderLock.h). Whatever changes a
// file behind the store's back (the automation runner's set-file and block-file) calls Forget.
//
// A file that exists but may not be opened (its owner or mode) is not corrupt: it is left where
// it is, said once, read as the default and never saved over in this session (the value lives
// in memory). A folder that may not be written (read-only, not ours) keeps the session's
// progress in memory, with one error line; a full disk keeps the old value of a single save
// (one error line) and refuses a whole write group (platform/SaveJournal.h).
//
// Nothing here throws. A file that cannot be read (a link, a folder, a FIFO, a device, a file
// over AtomicFile::MaxFileBytes) or does not hold the requested type reads as the caller's
// default with one error line, and is first moved aside (SetAside) so that the next save cannot
// destroy what it held. An identifier that could reach outside the folder is refused with one
// error line and touches no file. Temporary files that a killed write left behind are removed
// when the store is made, at start.
//
// Writes made while a write group is open (platform::SaveBatch) are held by the store's journal
// and made together when the group closes, all or nothing (platform/SaveJournal.h); reads see
// the held values meanwhile.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/Event.h"
#include "platform/SaveJournal.h"

namespace platform {

class SaveStore : private SaveJournal::Side {
public:
    // folder is the app data folder; it is created on the first save.
    explicit SaveStore(std::filesystem::path folder);
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The write groups of this store and of the preference store that joined it.
    SaveJournal& Journal() { return _journal; }

    const std::filesystem::path& Folder() const { return _folder; }

    void SaveInt(std::string_view id, int value);
    // As SaveInt, but a file that holds exactly this value's text already is left as it is: a save
    // of a value that did not change costs a read instead of an atomic replace (on ext4 a flush).
    // A file that cannot be read is written, with SaveInt's error line if that fails too.
    void SaveIntIfChanged(std::string_view id, int value);
    void SaveBool(std::string_view id, bool value);
    // Written as the shortest number that reads back as the same float (35 for 35.0f, 0.1 for
    // 0.1f). Infinities and NaN have no JSON form: they are refused and the old value stays.
    void SaveFloat(std::string_view id, float value);
    // The text must be UTF-8; other text is refused and the old value stays.
    void SaveString(std::string_view id, std::string_view value);

    int LoadInt(std::string_view id, int defaultValue) const;
    bool LoadBool(std::string_view id, bool defaultValue) const;
    // Any JSON number within float range; an integer file such as 35 reads as 35.0f.
    float LoadFloat(std::string_view id, float defaultValue) const;
    std::string LoadString(std::string_view id, std::string_view defaultValue) const;

    // The stored JSON text of an identifier as it is in the file, or nothing when absent or
    // unreadable (the automation runner shows it). It never moves a file aside.
    std::optional<std::string> LoadRaw(std::string_view id) const;
    // Stores JSON text as it is (without surrounding blanks) after checking it is one number,
    // true/false or a string; returns false (and logs an error) for anything else, a refused
    // identifier or a failed write.
    bool SaveRaw(std::string_view id, std::string_view jsonText);

    // Moves the file of id aside, to a name no identifier can have (AtomicFile::SetAside), and
    // logs one error line: the identifier, `problem` ("holds -5, ...; reading the default 10")
    // and where the file went. Called for a file whose value cannot be used, before anything can
    // overwrite it. It changes the folder, not the store object, hence const.
    void SetAside(std::string_view id, std::string_view problem) const;

    // Removes the game's own files directly inside Folder() and nothing else: every file whose
    // name the owner of the names accepts (SetOwnFiles; without one, every identifier), the
    // journal, temporary files and what was kept aside of them. It never follows a link (a
    // link is removed as a link), never enters or removes a folder, and leaves a folder that is
    // a link or no folder as it is. Raises Erased() once it is done, failed removals or not.
    // Inside a write group the erase is held with the group's writes (reads see an empty store
    // at once) and Erased() is raised at once.
    void DeleteAll();
    // Whether a file name of the data folder is one of the game's (a value's identifier, the
    // settings file): what a reset removes.
    using OwnFiles = bool (*)(std::string_view name);
    void SetOwnFiles(OwnFiles ownFiles) { _ownFiles = ownFiles; }
    // Raised after every DeleteAll, and after a write group the disk refused (the stored values
    // went back to those before it): whatever keeps a stored value in memory across scenes reads
    // it again, so the next save cannot bring the old value back.
    Event<>& Erased() { return _erased; }
    // Called after a refused write group, once the store is back at the progress before it (the
    // engine starts the scene again from it).
    void SetReverted(std::function<void()> reverted) { _reverted = std::move(reverted); }

    // Forgets what memory holds of id (or of every value): the next read reads its file. For
    // whatever changes a file behind the store (the automation runner's set-file, block-file).
    void Forget(std::string_view id);
    void ForgetAll();
    // Whether this session's progress is kept in memory only (the folder cannot be written).
    bool InMemoryOnly() const override { return _inMemoryOnly; }

    // Called after every write that reached its file, with the identifier and the JSON text now
    // stored: the order of the writes, for a test that stops the game between two of them.
    using WriteObserver = std::function<void(std::string_view id, std::string_view jsonText)>;
    void SetWriteObserver(WriteObserver observer) { _writeObserver = std::move(observer); }

    // False for an identifier that is empty, is ".", or holds '/', '\', ".." or a control
    // character (below 0x20, or 0x7F). Spaces and every other character are allowed.
    static bool IsValidIdentifier(std::string_view id);

private:
    // What memory knows of a value: nothing yet (no entry), absent, its text, or a file that may
    // not be opened (left alone; `text` then holds what the session saved, if anything).
    struct Known {
        enum class State { Absent, Text, Unreadable } state = State::Absent;
        std::string text;
        bool saved = false;  // Unreadable: the session saved a value, held in text
    };
    // The entry of id, read from its file the first time; nullptr when the file is refused or the
    // folder cannot be used (*error says why), so that the caller decides what to say.
    const Known* Look(std::string_view id, std::string* error, bool* folderUnusable) const;

    // SaveJournal::Side
    bool Holds(std::string_view name, std::string_view text) override;
    bool Write(std::string_view name, const std::string& text, bool journaled, std::string* error) override;
    void KeepInMemoryOnly(std::string_view why) override;
    void Revert() override;
    void EraseAll() override { RemoveEverything(/*keepJournal=*/true); }

    // Reads the text stored under id into *text. False when there is nothing to parse: absent
    // (silently), a refused identifier or an unreadable file (with an error line). An unreadable
    // file is moved aside when a typed read names its default (defaultText not empty).
    bool ReadText(std::string_view id, std::string* text, std::string_view defaultText) const;
    // Whether the file of id holds exactly `text`; false, silently, when it cannot be read.
    bool HoldsText(std::string_view id, std::string_view text) const;
    // Whether the name is one a reset removes.
    bool IsOwnFile(std::string_view name) const;
    // Replaces the file of id with jsonText; logs and returns false when it cannot.
    bool WriteText(std::string_view id, std::string_view jsonText);
    // Logs a refused identifier; true when id may be used.
    static bool CheckIdentifier(std::string_view id);
    // Removes every entry of the folder; the journal stays when keepJournal (an erase it makes).
    void RemoveEverything(bool keepJournal);

    std::filesystem::path _folder;
    std::string _folderText;  // _folder as given, for the POSIX calls of the hot path
    mutable FolderHandle _handle;
    Event<> _erased;
    std::function<void()> _reverted;
    WriteObserver _writeObserver;
    OwnFiles _ownFiles = nullptr;
    mutable std::map<std::string, Known, std::less<>> _known;
    // Set when an erase could not remove every file: values not in memory read as absent.
    bool _erasedInMemory = false;
    bool _inMemoryOnly = false;
    SaveJournal _journal;
};

}  // namespace platform
