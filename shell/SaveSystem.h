#pragma once
// Reads and writes whole text files of the app data folder for the settings holder. It keeps no
// state beyond the folder's files facility it was made with. Save writes the text and one line
// feed, replacing the file atomically; Load returns the file's lines joined without their line
// ends ("" for a missing or empty file).
//
// Neither handles a failure: each returns false with the reason in *error, for its caller to
// log.
#include <string>

namespace platform {
class TextFiles;
}  // namespace platform

namespace shell {

class SaveSystem {
public:
    explicit SaveSystem(platform::TextFiles& files) : _files(&files) {}

    // `filePath` is a file name relative to the app data folder.
    bool Save(const std::string& json, const std::string& filePath, std::string* error);
    bool Load(const std::string& filePath, std::string* text, std::string* error);
    // Whether the file holds exactly what Save(json, filePath) would write; false when it cannot
    // be read.
    bool Holds(const std::string& json, const std::string& filePath) const;
    // Moves a file that does not hold what it should aside (TextFiles::SetAside).
    bool SetAside(const std::string& filePath, std::string* keptAs, std::string* error);

private:
    platform::TextFiles* _files;
};

}  // namespace shell
