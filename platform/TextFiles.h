#pragma once
// Plain text files directly inside the app data folder, beside the save store's values (the
// settings file). A write replaces the file atomically, like every save-store value, so a crash
// or a full disk leaves the old text or the new one, never a torn file. Names are plain file
// names; one that could reach outside the folder is refused. A file is read once, then from
// memory (the game is the folder's only writer); Forget makes the next read read the file.
//
// Nothing here throws or logs: every failure comes back with its reason, for the caller to
// write down and go on.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

namespace platform {

class TextFiles {
public:
    explicit TextFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return _folder; }

    // Replaces the file `name` with `text`. On failure the old file stays and *error says why.
    bool Write(std::string_view name, std::string_view text, std::string* error);

    enum class ReadStatus { Ok, Missing, Failed };
    // The whole text of the file `name`. Missing: no such file; Failed: *error says why.
    ReadStatus Read(std::string_view name, std::string* text, std::string* error) const;

    // Moves the file `name` aside, to a name no value or file of the game can have ("NAME..bad",
    // as the save store keeps its bad files), so that the next write cannot destroy what it held.
    // The new name goes to *keptAs; false with the reason in *error when it cannot be moved.
    bool SetAside(std::string_view name, std::string* keptAs, std::string* error) const;

    // Forgets what memory holds of the file `name`, changed behind this object's back.
    void Forget(std::string_view name) { _known.erase(std::string(name)); }

private:
    std::filesystem::path _folder;
    std::string _folderText;
    mutable FolderHandle _handle;
    // The text of each file read or written (nullopt: no such file).
    mutable std::map<std::string, std::optional<std::string>, std::less<>> _known;
};

}  // namespace platform
