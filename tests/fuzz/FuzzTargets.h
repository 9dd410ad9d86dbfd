#pragma once
// What the fuzzing targets share: a folder of their own under the system temporary folder, made
// once per process and emptied by the target as it needs.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzzing {

inline const std::filesystem::path& ScratchFolder(const std::string& target) {
    static const std::filesystem::path folder = [&] {
        auto path = std::filesystem::temp_directory_path() /
                    ("deck-fuzz-" + target + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace fuzzing
