#pragma once
// A new empty folder of its own under the system temporary folder (TMPDIR), removed with
// everything in it when the object goes. The name is made by mkdtemp, so two runs at once, of
// one program or of two, never share a folder. Header-only: the benchmarks and the fuzzing
// targets use it too.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace testing_support {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "deck-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / prefix).native() + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                    std::error_code(errno, std::generic_category()));
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
