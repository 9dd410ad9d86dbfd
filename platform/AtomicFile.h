#pragma once
// Whole-file reads and writes for the two stores. A write goes to a temporary file in the same
// folder and is then renamed over the target, so a reader (or the next start after a crash or a
// full disk) sees either the old content or the new one, never a torn or empty file.
// Plain POSIX calls on purpose: a save happens inside a frame and must stay cheap.
//
// Nothing in a store's folder is trusted: the folder itself and the file must not be links (a
// link planted in the data folder is never followed out of it), only regular files are read (a
// FIFO, a folder or a device in place of a value is refused without blocking), and no more than
// MaxFileBytes are read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One folder of a store, opened once (never through a link: O_DIRECTORY | O_NOFOLLOW) and kept
// open for the store's life, so that a read or a write costs no folder lookup. While it cannot
// be opened (missing, a link, not a folder) every use tries again.
class FolderHandle {
public:
    explicit FolderHandle(std::string path) : _path(std::move(path)) {}
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    const std::string& Path() const { return _path; }
    // The descriptor, or -1 with errno saying why (ENOENT: the folder does not exist).
    int Get();
    // As Get, creating the folder (with its parents) when it is missing; -1 with *error.
    int GetCreating(std::string* error);

private:
    std::string _path;
    int _fd = -1;
};

class AtomicFile {
public:
    // Far above any real value (the largest, a list of character names, is a few hundred bytes)
    // and small enough that reading it on every scene load costs nothing.
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    // Whether the data is forced to the disk before the rename. The stores do not: a lost last
    // write after a power cut is acceptable, a slow frame on every save is not.
    enum class Sync { None, BeforeRename };

    // Replaces folder/name with content. folder is created (with its parents) when missing.
    // On failure the old file is left as it was, the temporary file is removed and the reason
    // goes to *error. folder must not be empty; name must be a plain file name.
    static bool Write(const std::string& folder, std::string_view name, std::string_view content,
                      std::string* error, Sync sync = Sync::None);
    static bool Write(FolderHandle& folder, std::string_view name, std::string_view content, std::string* error,
                      Sync sync = Sync::None);
    // Why the last failed Write of this process failed (its errno).
    static int LastWriteError();
    // Whether a failed write's error means the folder may not be written at all (EACCES, EPERM,
    // EROFS, or the folder is a link or no folder): nothing this session can reach it.
    static bool IsForbidden(int error);

    // Missing: the file (or its folder) does not exist. Refused: something is there that is not
    // read (a link, a folder, a FIFO, a device, a file over MaxFileBytes, a file that cannot be
    // opened or read); it may be set aside. Unreadable: a regular file that this process may not
    // open (its owner or mode); it is neither used nor set aside nor overwritten. FolderUnusable:
    // the folder is a link or not a folder; nothing in it is read or set aside.
    enum class ReadStatus { Ok, Missing, Refused, Unreadable, FolderUnusable };
    // Reads the whole of folder/name into *content; any status but Ok and Missing puts the
    // reason in *error.
    static ReadStatus Read(const std::string& folder, std::string_view name, std::string* content,
                           std::string* error);
    static ReadStatus Read(FolderHandle& folder, std::string_view name, std::string* content, std::string* error);
    // Whether folder/name can be read and holds exactly `text` (false, silently, otherwise): the
    // check before a write that would change nothing.
    static bool Holds(const std::string& folder, std::string_view name, std::string_view text);

    // Moves folder/name aside, to name + "..bad" (or "..bad-2" up to "..bad-9" when those are
    // taken; the last is replaced once all are), so that nothing overwrites what it held. The
    // names hold "..", which no store accepts in an identifier. The new name goes to *keptAs;
    // false with the reason in *error when it cannot be moved.
    static bool SetAside(const std::string& folder, std::string_view name, std::string* keptAs, std::string* error);
    static bool SetAside(FolderHandle& folder, std::string_view name, std::string* keptAs, std::string* error);

    // Removes folder/name (a plain file name, never a folder); true when it is gone or was not
    // there, false with the reason in *error otherwise.
    static bool Remove(FolderHandle& folder, std::string_view name, std::string* error);
    static void Remove(const std::string& folder, std::string_view name);

    // The names of the entries directly in the folder; false with *error when it cannot be listed.
    static bool List(FolderHandle& folder, std::vector<std::string>* names, std::string* error);
    // Whether a name is one of the temporary names a write uses, of any process.
    static bool IsTempName(std::string_view name);
    // Whether a name is one SetAside gives: `of` followed by "..bad" or "..bad-2" to "..bad-9".
    static bool IsAsideNameOf(std::string_view name, std::string_view of);

    // A test of crash safety stops the game right before its N-th change of a file: the
    // environment variable DECK_KILL_AT_WRITE=N (read once, at the first change) kills the
    // process with SIGKILL there. Every write() of a temporary file counts, every rename that
    // replaces a file, and every removal (the journal's, an erase's): each place a stop can cut
    // a save short (StopPoint). DECK_KILL_AT_WRITE=0 never kills and prints the number of such
    // changes to standard error when the process ends normally ("file replacements: N").
    // DECK_PAUSE_AT_WRITE=N,M,... pauses the process (SIGSTOP) before those changes instead, for
    // a test that fills the disk at one and frees it at the next. Without either variable
    // nothing is counted or printed.
    static void StopPoint();

    // Removes the temporary files that writes of processes no longer running left in folder (a
    // kill between the creation and the rename). Temporary files of a live process stay.
    static void RemoveLeftovers(const std::string& folder);
    static void RemoveLeftovers(FolderHandle& folder);

    // The name of the temporary file a write in this process tries first ("..writing-PID.tmp";
    // when something is already there, "..writing-PID-2.tmp" and on). It starts with "..", which no
    // store accepts in an identifier, so it can never be mistaken for a stored value. The file is
    // made with O_CREAT | O_EXCL | O_NOFOLLOW: nothing already at the name (a FIFO, a link, a
    // folder) is opened, followed or truncated.
    static const std::string& TempName();
};

}  // namespace platform
