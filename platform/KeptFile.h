#pragma once
// A file the player keeps outside the game's own folders (a copy of their progress): written when
// they keep one, read back when they bring it. This base keeps it at one path on this computer,
// which the app chooses (the desktop: a file in the user's documents folder, or a path given on
// the command line); the web page offers it as a download instead and brings one back through
// the browser's file picker (platform/sdl/PageKeptFile.h). Without a path nothing can be kept.
//
// A write replaces the file atomically and forces it to the disk before the rename: the player
// keeps this file to rely on it. A read takes at most the bytes the caller allows and says so
// when there are more, without reading them.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class KeptFile {
public:
    struct Kept {
        bool ok = false;
        std::string where;  // where the file went, in words for the player (the path as given, a download)
        std::string error;  // why it could not be kept
    };
    enum class FetchStatus { Ok, Missing, TooLarge, Unreadable };
    struct Fetched {
        FetchStatus status = FetchStatus::Missing;
        std::string text;
        std::string from;   // where it came from, in words for the player (the path as given, a name)
        std::string error;  // why it could not be read
    };
    using FetchDone = std::function<void(Fetched)>;

    KeptFile() = default;
    explicit KeptFile(std::filesystem::path path) : _path(std::move(path)) {}
    virtual ~KeptFile() = default;
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    // Keeps `text`; `name` is what the file is called where the player chooses the name (a
    // download). The path's own name wins here.
    virtual Kept Keep(std::string_view name, std::string_view text);
    // Brings the kept file back: `done` gets it, at once here; in a page once the player has
    // picked one, on the frame loop (and never when they cancel). More than maxBytes is
    // TooLarge, unread.
    virtual void Fetch(std::size_t maxBytes, FetchDone done);

    const std::filesystem::path& Path() const { return _path; }

protected:
    // Reads the file at `path` as Fetch does.
    static Fetched ReadFile(const std::filesystem::path& path, std::size_t maxBytes);

private:
    std::filesystem::path _path;
};

}  // namespace platform
