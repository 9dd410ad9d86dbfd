#pragma once
// Runs a check as a user that permission bits stop. Root passes every permission check, so a
// test of an unreadable file or a folder that may not be written runs its body in a child
// process that has given up root for the "nobody" user (65534); any other user runs it at once.
// The body returns what went wrong ("" when nothing did); the caller turns that into a failure.
// Folders the body uses must be reachable by that user (AllowOthersThrough).
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

inline constexpr uid_t NobodyId = 65534;

// Lets every user pass through (and list) `folder`.
inline void AllowOthersThrough(const std::filesystem::path& folder) { ::chmod(folder.c_str(), 0755); }

// What went wrong in body, run as a user without root's rights.
inline std::string AsAnotherUser(const std::function<std::string()>& body) {
    if (::geteuid() != 0) return body();
    int channel[2];
    if (::pipe(channel) != 0) return "cannot make a pipe";
    pid_t child = ::fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        ::close(channel[0]);
        std::string failure;
        if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
            failure = "cannot give up root";
        else
            failure = body();
        (void)!::write(channel[1], failure.data(), failure.size());
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(channel[1]);
    std::string failure;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failure = "the child ended abnormally";
    return failure;
}

}  // namespace testing_support
