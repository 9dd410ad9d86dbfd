#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string Reason(std::string_view what, int error) {
    std::string text(what);
    text += ": ";
    text += std::strerror(error);
    return text;
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

int OpenTemp(const std::string& path) {
    int fd;
    do {
        // O_NOFOLLOW: a link planted under the temporary name must not make us truncate a file
        // outside the folder.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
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

}  // namespace

const std::string& AtomicFile::TempName() {
    // One name per process: writes happen one at a time on the main thread, and two processes
    // sharing a folder do not overwrite each other's half-written file.
    static const std::string name = "..writing-" + std::to_string(::getpid()) + ".tmp";
    return name;
}

bool AtomicFile::Write(const std::string& folder, std::string_view name, std::string_view content,
                       std::string* error, Sync sync) {
    if (folder.empty()) {
        *error = "no folder given";
        return false;
    }
    const std::string tempPath = Join(folder, TempName());
    int fd = OpenTemp(tempPath);
    if (fd < 0 && errno == ENOENT) {
        // First write, or the folder was removed since: create it and try once more. Trying the
        // open first keeps the usual write free of any folder check.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            *error = "cannot create the folder: " + ec.message();
            return false;
        }
        fd = OpenTemp(tempPath);
    }
    if (fd < 0) {
        *error = Reason("cannot create the temporary file", errno);
        return false;
    }

    bool ok = WriteAll(fd, content);
    int failure = ok ? 0 : errno;
    if (ok && sync == Sync::BeforeRename && ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    // close can report a failed delayed write (network folders), so its result counts too.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        *error = Reason("cannot write the temporary file", failure);
        return false;
    }

    const std::string targetPath = Join(folder, name);
    if (::rename(tempPath.c_str(), targetPath.c_str()) != 0) {
        failure = errno;
        ::unlink(tempPath.c_str());
        *error = Reason("cannot replace the file", failure);
        return false;
    }
    return true;
}

AtomicFile::ReadStatus AtomicFile::Read(const std::string& path, std::string* content, std::string* error) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        *error = Reason("cannot open", errno);
        return ReadStatus::Failed;
    }

    content->clear();
    char buffer[512];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int failure = errno;
            ::close(fd);
            *error = Reason("cannot read", failure);
            return ReadStatus::Failed;
        }
        if (got == 0) break;
        content->append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

}  // namespace platform
