#pragma once
// What the fuzzing targets share: a folder of their own under the system temporary folder, made
// once per process (mkdtemp: two fuzzers at once never share one), emptied by the target as it
// needs and removed when the process ends.
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace fuzzing {

inline const std::filesystem::path& ScratchFolder(const std::string& target) {
    static const testing_support::TempFolder folder("deck-fuzz-" + target);
    return folder.Path();
}

}  // namespace fuzzing
