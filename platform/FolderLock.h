#pragma once
// One game per data folder. A game holds an exclusive lock (flock) on the file "..lock" in its
// data folder for its whole life; the kernel lets it go when the process ends, a crash or a kill
// included, so a lock is never left behind. A second game started on the same folder finds the
// lock held and does not start: two writers on one store would mix their progress.
//
// The name holds "..", which no identifier can: it is never a value, and a reset of progress
// leaves it (removing it would let a second game lock a new file beside the first).
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class FolderLock {
public:
    static constexpr std::string_view FileName = "..lock";

    enum class Result {
        Taken,     // this process holds the folder
        HeldElsewhere,  // another process holds it: do not start
        NotNeeded,  // the folder cannot be written at all (read-only, a link): nothing to guard
    };

    // Takes the lock of folder, made first when missing and `create`. *lock holds it while it
    // lives; *why says what went wrong for HeldElsewhere and NotNeeded (a missing folder that is
    // not to be made is NotNeeded: there is nothing in it to guard yet).
    static Result Take(const std::string& folder, bool create, std::unique_ptr<FolderLock>* lock, std::string* why);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace platform
