#pragma once
// Whole-file reads and writes for the two stores. A write goes to a temporary file in the same
// folder and is then renamed over the target, so a reader (or the next start after a crash or a
// full disk) sees either the old content or the new one, never a torn or empty file.
// Plain POSIX calls on purpose: a save happens inside a frame and must stay cheap.
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    // Whether the data is forced to the disk before the rename. The stores do not: a lost last
    // write after a power cut is acceptable, a slow frame on every save is not.
    enum class Sync { None, BeforeRename };

    // Replaces folder/name with content. folder is created (with its parents) when missing.
    // On failure the old file is left as it was, the temporary file is removed and the reason
    // goes to *error. folder must not be empty; name must be a plain file name.
    static bool Write(const std::string& folder, std::string_view name, std::string_view content,
                      std::string* error, Sync sync = Sync::None);

    enum class ReadStatus { Ok, Missing, Failed };
    // Reads the whole file at path into *content. Missing means the file (or its folder) does
    // not exist; Failed puts the reason in *error.
    static ReadStatus Read(const std::string& path, std::string* content, std::string* error);

    // The name of the temporary file a write in this process uses. It starts with "..", which no
    // store accepts in an identifier, so it can never be mistaken for a stored value.
    static const std::string& TempName();
};

}  // namespace platform
