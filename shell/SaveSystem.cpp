/*
 * Passes whole-file reads and writes to the files facility and settles the text format around
 * them: one line feed is added on the way out, and line ends are stripped on the way in.
 */
#include "shell/SaveSystem.h"

#include "platform/TextFiles.h"

namespace shell {

bool SaveSystem::Save(const std::string& json, const std::string& filePath, std::string* error) {
    return _files->Write(filePath, json + "\n", error);
}

bool SaveSystem::Holds(const std::string& json, const std::string& filePath) const {
    std::string content, error;
    // The same line feed as in Save, or a file just written would never match.
    return _files->Read(filePath, &content, &error) == platform::TextFiles::ReadStatus::Ok && content == json + "\n";
}

bool SaveSystem::SetAside(const std::string& filePath, std::string* keptAs, std::string* error) {
    return _files->SetAside(filePath, keptAs, error);
}

bool SaveSystem::Load(const std::string& filePath, std::string* text, std::string* error) {
    std::string content;
    switch (_files->Read(filePath, &content, error)) {
        // Success with empty text; only a failed read gives false, and it leaves *text untouched.
        case platform::TextFiles::ReadStatus::Missing: text->clear(); return true;
        case platform::TextFiles::ReadStatus::Failed: return false;
        case platform::TextFiles::ReadStatus::Ok: break;
    }
    // Line by line, each without its line end ("\n" or "\r\n"), joined with nothing between.
    text->clear();
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::size_t lineEnd = end;
        // "a\r\nb" gives "ab": the "\r" is dropped, and a last line without "\n" ends at the
        // content's size.
        if (lineEnd > start && content[lineEnd - 1] == '\r') --lineEnd;
        text->append(content, start, lineEnd - start);
        start = end + 1;
    }
    return true;
}

}  // namespace shell
