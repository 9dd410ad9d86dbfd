#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

FolderLock::~FolderLock() { ::close(_fd); }

FolderLock::Result FolderLock::Take(const std::string& folder, bool create, std::unique_ptr<FolderLock>* lock,
                                    std::string* why) {
#ifdef __EMSCRIPTEN__
    // The page has one store per origin; a second tab is kept out by the page itself (web/).
    (void)folder;
    (void)create;
    (void)lock;
    (void)why;
    return Result::NotNeeded;
#else
    std::error_code ec;
    if (create) std::filesystem::create_directories(folder, ec);
    // The folder itself, never through a link (the stores refuse such a folder anyway).
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        *why = std::string("cannot open the folder: ") + std::strerror(errno);
        return Result::NotNeeded;
    }
    // O_NOFOLLOW | O_NONBLOCK: a link or a FIFO planted at the name is neither followed nor waited on.
    const std::string name(FileName);
    int fd = ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // A lock file that may only be read (a read-only folder, another owner) locks all the same.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int openError = errno;
    ::close(dir);
    if (fd < 0) {
        *why = std::string("cannot open ") + std::string(FileName) + ": " + std::strerror(openError);
        return Result::NotNeeded;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *why = std::string(FileName) + " is not a regular file";
        return Result::NotNeeded;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int lockError = errno;
        ::close(fd);
        if (lockError == EWOULDBLOCK) {
            *why = "another Deck Heroes holds it";
            return Result::HeldElsewhere;
        }
        *why = std::string("cannot lock it: ") + std::strerror(lockError);
        return Result::NotNeeded;
    }
    lock->reset(new FolderLock(fd));
    return Result::Taken;
#endif
}

}  // namespace platform
