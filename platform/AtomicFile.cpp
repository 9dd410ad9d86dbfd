#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view TempPrefix = "..writing-";
constexpr std::string_view TempSuffix = ".tmp";
constexpr std::string_view AsideSuffix = "..bad";
constexpr int AsideNames = 9;

std::string Reason(std::string_view what, int error) {
    std::string text(what);
    text += ": ";
    text += std::strerror(error);
    return text;
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    void Reset(int fd) {
        if (_fd >= 0) ::close(_fd);
        _fd = fd;
    }
    bool Valid() const { return _fd >= 0; }
    // Closes now; the result counts (a network folder reports a failed delayed write here).
    int Close() {
        int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

int Retried(auto call) {
    int result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// The folder itself, never through a link: a data folder replaced by a link to elsewhere is
// refused rather than written through.
int OpenFolder(const std::string& folder) {
    return Retried([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); });
}

std::string FolderReason(int error) {
    if (error == ELOOP || error == ENOTDIR) return "the folder is a link or not a folder; nothing in it is used";
    return Reason("cannot open the folder", error);
}

// The temporary name of the k-th try (k from 1).
std::string TempNameFor(int attempt) {
    std::string name = std::string(TempPrefix) + std::to_string(::getpid());
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + std::string(TempSuffix);
}

constexpr int TempAttempts = 16;

// A temporary file made afresh: O_EXCL never opens what is already at the name (a FIFO that
// would block, a folder, a link to elsewhere, a file of another writer); a fresh name is tried
// instead. *name is the one made.
int OpenTemp(int folder, std::string* name) {
    for (int attempt = 1; attempt <= TempAttempts; ++attempt) {
        *name = attempt == 1 ? AtomicFile::TempName() : TempNameFor(attempt);
        int fd = Retried([&] {
            return ::openat(folder, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        });
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

int lastWriteError = 0;

bool Failed(std::string* error, std::string_view what, int failure) {
    lastWriteError = failure;
    *error = Reason(what, failure);
    return false;
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        AtomicFile::StopPoint();
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link, which is not followed";
    if (S_ISFIFO(mode)) return "a FIFO, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    return "not a regular file";
}

std::string TooLarge() { return "larger than the limit of " + std::to_string(AtomicFile::MaxFileBytes) + " bytes"; }

bool Exists(int folder, const std::string& name) {
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The process that a leftover temporary name belongs to, or 0 when the name is not one.
pid_t TempOwner(std::string_view name) {
    if (!name.starts_with(TempPrefix) || !name.ends_with(TempSuffix)) return 0;
    std::string_view digits = name.substr(TempPrefix.size(), name.size() - TempPrefix.size() - TempSuffix.size());
    // "PID-K": a fresh name after a clash.
    if (auto dash = digits.find('-'); dash != std::string_view::npos) {
        std::string_view attempt = digits.substr(dash + 1);
        int k = 0;
        auto [end, ec] = std::from_chars(attempt.data(), attempt.data() + attempt.size(), k);
        if (ec != std::errc() || end != attempt.data() + attempt.size() || k < 2) return 0;
        digits = digits.substr(0, dash);
    }
    long pid = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

long replacementsMade = 0;

// The replacement at which DECK_KILL_AT_WRITE stops the process: 0 when it only counts, -1
// without the variable (nothing is counted).
long StopAt() {
    static const long stopAt = [] {
        const char* text = std::getenv("DECK_KILL_AT_WRITE");
        if (!text) return -1L;
        long value = 0;
        auto [end, ec] = std::from_chars(text, text + std::strlen(text), value);
        if (ec != std::errc() || value < 0) value = 0;
        (void)end;
        // The count goes out at the normal end of the process, for the test to know how many
        // stops a session offers.
        std::atexit([] { std::fprintf(stderr, "file replacements: %ld\n", replacementsMade); });
        return value;
    }();
    return stopAt;
}

// The changes before which DECK_PAUSE_AT_WRITE="N,M,..." pauses the process (SIGSTOP), for a
// test to fill or free the disk meanwhile; empty without the variable.
const std::vector<long>& PauseAt() {
    static const std::vector<long> pauses = [] {
        std::vector<long> at;
        const char* text = std::getenv("DECK_PAUSE_AT_WRITE");
        for (const char* p = text; p && *p;) {
            long value = 0;
            auto [end, ec] = std::from_chars(p, p + std::strlen(p), value);
            if (ec != std::errc()) break;
            at.push_back(value);
            p = *end == ',' ? end + 1 : end;
            if (*end != ',') break;
        }
        return at;
    }();
    return pauses;
}

}  // namespace

void AtomicFile::StopPoint() {
    const long stopAt = StopAt();
    if (stopAt < 0 && PauseAt().empty()) return;
    ++replacementsMade;
    if (stopAt > 0 && replacementsMade == stopAt) ::raise(SIGKILL);
    for (long pause : PauseAt())
        if (pause == replacementsMade) ::raise(SIGSTOP);
}

FolderHandle::~FolderHandle() {
    if (_fd >= 0) ::close(_fd);
}

int FolderHandle::Get() {
    // A folder removed while it was open takes no more files: the path is opened again.
    struct stat info {};
    if (_fd >= 0 && ::fstat(_fd, &info) == 0 && info.st_nlink == 0) {
        ::close(_fd);
        _fd = -1;
    }
    if (_fd < 0) _fd = OpenFolder(_path);
    return _fd;
}

int FolderHandle::GetCreating(std::string* error) {
    if (_path.empty()) {
        *error = "no folder given";
        errno = ENOENT;
        return -1;
    }
    if (Get() < 0 && errno == ENOENT) {
        // First write, or the folder was removed since: create it and try once more. Trying the
        // open first keeps the usual write free of any folder check.
        std::error_code ec;
        std::filesystem::create_directories(_path, ec);
        if (ec) {
            *error = "cannot create the folder: " + ec.message();
            errno = ec.value();
            return -1;
        }
        Get();
    }
    if (_fd < 0) *error = FolderReason(errno);
    return _fd;
}

bool AtomicFile::Remove(FolderHandle& folder, std::string_view name, std::string* error) {
    int dir = folder.Get();
    if (dir < 0) {
        if (errno == ENOENT) return true;
        *error = FolderReason(errno);
        return false;
    }
    StopPoint();
    // Flag 0: a folder is never removed, a link is removed as a link.
    if (::unlinkat(dir, std::string(name).c_str(), 0) == 0 || errno == ENOENT) return true;
    *error = Reason("cannot remove it", errno);
    return false;
}

void AtomicFile::Remove(const std::string& folder, std::string_view name) {
    FolderHandle handle(folder);
    std::string error;
    Remove(handle, name, &error);
}

bool AtomicFile::List(FolderHandle& folder, std::vector<std::string>* names, std::string* error) {
    names->clear();
    int dir = folder.Get();
    if (dir < 0) {
        if (errno == ENOENT) return true;
        *error = FolderReason(errno);
        return false;
    }
    int listed = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) {
        *error = Reason("cannot list the folder", errno);
        return false;
    }
    DIR* listing = ::fdopendir(listed);
    if (!listing) {
        *error = Reason("cannot list the folder", errno);
        ::close(listed);
        return false;
    }
    while (const dirent* entry = ::readdir(listing)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names->emplace_back(name);
    }
    ::closedir(listing);
    return true;
}

bool AtomicFile::IsTempName(std::string_view name) { return TempOwner(name) != 0; }

bool AtomicFile::IsAsideNameOf(std::string_view name, std::string_view of) {
    if (!name.starts_with(of)) return false;
    std::string_view rest = name.substr(of.size());
    if (rest == AsideSuffix) return true;
    if (!rest.starts_with(AsideSuffix) || rest.size() != AsideSuffix.size() + 2 || rest[AsideSuffix.size()] != '-')
        return false;
    const char digit = rest.back();
    return digit >= '2' && digit <= '0' + AsideNames;
}

const std::string& AtomicFile::TempName() {
    // One name per process: writes happen one at a time on the main thread, and two processes
    // sharing a folder do not overwrite each other's half-written file.
    static const std::string name = TempNameFor(1);
    return name;
}

int AtomicFile::LastWriteError() { return lastWriteError; }

bool AtomicFile::IsForbidden(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ELOOP || error == ENOTDIR;
}

bool AtomicFile::Write(const std::string& folder, std::string_view name, std::string_view content,
                       std::string* error, Sync sync) {
    FolderHandle handle(folder);
    return Write(handle, name, content, error, sync);
}

bool AtomicFile::Write(FolderHandle& folder, std::string_view name, std::string_view content, std::string* error,
                       Sync sync) {
    const int dir = folder.GetCreating(error);
    if (dir < 0) {
        lastWriteError = errno;
        return false;
    }
    std::string temp;
    Descriptor file(OpenTemp(dir, &temp));
    if (!file.Valid()) return Failed(error, "cannot create the temporary file", errno);

    bool ok = WriteAll(file.Get(), content);
    int failure = ok ? 0 : errno;
    if (ok && sync == Sync::BeforeRename && ::fsync(file.Get()) != 0) {
        ok = false;
        failure = errno;
    }
    if (file.Close() != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlinkat(dir, temp.c_str(), 0);
        return Failed(error, "cannot write the temporary file", failure);
    }

    const std::string target(name);
    StopPoint();
    if (::renameat(dir, temp.c_str(), dir, target.c_str()) != 0) {
        failure = errno;
        ::unlinkat(dir, temp.c_str(), 0);
        return Failed(error, "cannot replace the file", failure);
    }
    return true;
}

bool AtomicFile::Holds(const std::string& folder, std::string_view name, std::string_view text) {
    if (folder.empty()) return false;
    std::string stored, error;
    return Read(folder, name, &stored, &error) == ReadStatus::Ok && stored == text;
}

AtomicFile::ReadStatus AtomicFile::Read(const std::string& folder, std::string_view name, std::string* content,
                                        std::string* error) {
    FolderHandle handle(folder);
    return Read(handle, name, content, error);
}

AtomicFile::ReadStatus AtomicFile::Read(FolderHandle& folder, std::string_view name, std::string* content,
                                        std::string* error) {
    const int dir = folder.Get();
    if (dir < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        *error = FolderReason(errno);
        return ReadStatus::FolderUnusable;
    }
    const std::string file(name);
    // Looked at before it is opened, so that opening a device or FIFO never happens at all.
    struct stat info {};
    if (::fstatat(dir, file.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        *error = Reason("cannot look at the file", errno);
        return ReadStatus::Refused;
    }
    if (S_ISDIR(info.st_mode)) {
        *error = Reason("cannot read", EISDIR);  // as a read of it would say
        return ReadStatus::Refused;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = std::string("it is ") + KindOf(info.st_mode);
        return ReadStatus::Refused;
    }
    if (static_cast<std::size_t>(info.st_size) > MaxFileBytes) {
        *error = "it is " + TooLarge();
        return ReadStatus::Refused;
    }
    // O_NONBLOCK and O_NOFOLLOW: should the entry be swapped between the look and the open, a
    // FIFO still does not block and a link is still not followed.
    Descriptor fd(Retried([&] {
        return ::openat(dir, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }));
    if (!fd.Valid()) {
        if (errno == ENOENT) return ReadStatus::Missing;
        if (errno == EACCES || errno == EPERM) {
            // A good file with the wrong owner or mode (after a restore) is not a corrupt one.
            *error = Reason("cannot open", errno);
            return ReadStatus::Unreadable;
        }
        *error = errno == ELOOP ? std::string("it is ") + KindOf(S_IFLNK) : Reason("cannot open", errno);
        return ReadStatus::Refused;
    }
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = std::string("it is ") + KindOf(info.st_mode);
        return ReadStatus::Refused;
    }

    content->clear();
    char buffer[4096];
    for (;;) {
        // The size looked at says where the end is: no last read that returns nothing, and
        // nothing past it is read even from a file that grows meanwhile.
        if (info.st_size > 0 && content->size() >= static_cast<std::size_t>(info.st_size)) break;
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            *error = Reason("cannot read", errno);
            return ReadStatus::Refused;
        }
        if (got == 0) break;
        // A file still growing past the limit while it is read stops here all the same.
        if (content->size() + static_cast<std::size_t>(got) > MaxFileBytes) {
            content->clear();
            *error = "it is " + TooLarge();
            return ReadStatus::Refused;
        }
        content->append(buffer, static_cast<std::size_t>(got));
    }
    return ReadStatus::Ok;
}

bool AtomicFile::SetAside(const std::string& folder, std::string_view name, std::string* keptAs, std::string* error) {
    FolderHandle handle(folder);
    return SetAside(handle, name, keptAs, error);
}

bool AtomicFile::SetAside(FolderHandle& folder, std::string_view name, std::string* keptAs, std::string* error) {
    const int dir = folder.Get();
    if (dir < 0) {
        *error = FolderReason(errno);
        return false;
    }
    const std::string from(name);
    std::string to;
    for (int i = 1; i <= AsideNames; ++i) {
        to = from + std::string(AsideSuffix) + (i == 1 ? "" : "-" + std::to_string(i));
        if (!Exists(dir, to)) break;
    }
    // renameat moves a link or a folder as it is, never what a link points to.
    if (::renameat(dir, from.c_str(), dir, to.c_str()) != 0) {
        *error = Reason("cannot move it aside", errno);
        return false;
    }
    *keptAs = std::move(to);
    return true;
}

void AtomicFile::RemoveLeftovers(const std::string& folder) {
    FolderHandle handle(folder);
    RemoveLeftovers(handle);
}

void AtomicFile::RemoveLeftovers(FolderHandle& folder) {
    std::vector<std::string> names;
    std::string error;
    if (!List(folder, &names, &error)) return;
    for (const std::string& name : names) {
        pid_t owner = TempOwner(name);
        // kill(pid, 0) only asks whether the process exists; EPERM means it does.
        if (owner != 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlinkat(folder.Get(), name.c_str(), 0);
    }
}

}  // namespace platform
