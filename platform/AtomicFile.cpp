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

int OpenTemp(int folder, const std::string& name) {
    // O_NOFOLLOW: a link planted under the temporary name must not make us truncate a file
    // outside the folder.
    return Retried([&] {
        return ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    });
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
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

}  // namespace

void AtomicFile::StopPoint() {
    const long stopAt = StopAt();
    if (stopAt < 0) return;
    ++replacementsMade;
    if (stopAt > 0 && replacementsMade == stopAt) ::raise(SIGKILL);
}

void AtomicFile::Remove(const std::string& folder, std::string_view name) {
    Descriptor dir(OpenFolder(folder));
    if (!dir.Valid()) return;
    ::unlinkat(dir.Get(), std::string(name).c_str(), 0);
}

const std::string& AtomicFile::TempName() {
    // One name per process: writes happen one at a time on the main thread, and two processes
    // sharing a folder do not overwrite each other's half-written file.
    static const std::string name = std::string(TempPrefix) + std::to_string(::getpid()) + std::string(TempSuffix);
    return name;
}

bool AtomicFile::Write(const std::string& folder, std::string_view name, std::string_view content,
                       std::string* error, Sync sync) {
    if (folder.empty()) {
        *error = "no folder given";
        return false;
    }
    Descriptor dir(OpenFolder(folder));
    if (!dir.Valid() && errno == ENOENT) {
        // First write, or the folder was removed since: create it and try once more. Trying the
        // open first keeps the usual write free of any folder check.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            *error = "cannot create the folder: " + ec.message();
            return false;
        }
        dir.Reset(OpenFolder(folder));
    }
    if (!dir.Valid()) {
        *error = FolderReason(errno);
        return false;
    }
    const std::string& temp = TempName();
    Descriptor file(OpenTemp(dir.Get(), temp));
    if (!file.Valid()) {
        *error = Reason("cannot create the temporary file", errno);
        return false;
    }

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
        ::unlinkat(dir.Get(), temp.c_str(), 0);
        *error = Reason("cannot write the temporary file", failure);
        return false;
    }

    const std::string target(name);
    StopPoint();
    if (::renameat(dir.Get(), temp.c_str(), dir.Get(), target.c_str()) != 0) {
        failure = errno;
        ::unlinkat(dir.Get(), temp.c_str(), 0);
        *error = Reason("cannot replace the file", failure);
        return false;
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
    Descriptor dir(OpenFolder(folder));
    if (!dir.Valid()) {
        if (errno == ENOENT) return ReadStatus::Missing;
        *error = FolderReason(errno);
        return ReadStatus::FolderUnusable;
    }
    const std::string file(name);
    // Looked at before it is opened, so that opening a device or FIFO never happens at all.
    struct stat info {};
    if (::fstatat(dir.Get(), file.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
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
        return ::openat(dir.Get(), file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }));
    if (!fd.Valid()) {
        if (errno == ENOENT) return ReadStatus::Missing;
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
    Descriptor dir(OpenFolder(folder));
    if (!dir.Valid()) {
        *error = FolderReason(errno);
        return false;
    }
    const std::string from(name);
    std::string to;
    for (int i = 1; i <= AsideNames; ++i) {
        to = from + std::string(AsideSuffix) + (i == 1 ? "" : "-" + std::to_string(i));
        if (!Exists(dir.Get(), to)) break;
    }
    // renameat moves a link or a folder as it is, never what a link points to.
    if (::renameat(dir.Get(), from.c_str(), dir.Get(), to.c_str()) != 0) {
        *error = Reason("cannot move it aside", errno);
        return false;
    }
    *keptAs = std::move(to);
    return true;
}

void AtomicFile::RemoveLeftovers(const std::string& folder) {
    Descriptor dir(OpenFolder(folder));
    if (!dir.Valid()) return;
    int listed = ::dup(dir.Get());
    if (listed < 0) return;
    DIR* listing = ::fdopendir(listed);
    if (!listing) {
        ::close(listed);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        pid_t owner = TempOwner(entry->d_name);
        // kill(pid, 0) only asks whether the process exists; EPERM means it does.
        if (owner != 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH)
            leftovers.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& name : leftovers) ::unlinkat(dir.Get(), name.c_str(), 0);
}

}  // namespace platform
