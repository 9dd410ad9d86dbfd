/*
 * Turns the include-direction block of a document into a table of folders and the folders each may
 * include, then checks source files against it. FromDocument fills two members together: the
 * allowed sets, keyed by folder, and the folders in line order. ArrowsNotDown needs that order to
 * judge the table itself, while Scan uses only the sets. Scan maps both the including file and the
 * include's target to a folder through FolderOf and compares the two.
 */
#include "layers/IncludeDirection.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace include_direction {
namespace {

constexpr const char* BlockStart = "```include-direction";
constexpr const char* BlockEnd = "```";

// The '\r' matters for documents with Windows line ends: std::getline removes only the '\n', and a
// fence read as "```\r" would not equal BlockEnd. Text of nothing but blanks gives "".
std::string Trim(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "battle/" and "battle" name the same folder.
std::string FolderName(std::string name) {
    name = Trim(name);
    while (!name.empty() && name.back() == '/') name.pop_back();
    return name;
}

}  // namespace

// Lines are skipped until the opening fence and reading stops at the closing one, so arrows
// elsewhere in the document do not count. A stream that cannot be read gives an empty table, not
// an exception.
IncludeDirection IncludeDirection::FromDocument(std::istream& document) {
    IncludeDirection direction;
    std::string line;
    bool inBlock = false;
    while (std::getline(document, line)) {
        std::string text = Trim(line);
        if (!inBlock) {
            inBlock = text == BlockStart;
            continue;
        }
        if (text == BlockEnd) break;
        if (text.empty()) continue;
        auto arrow = text.find("->");
        if (arrow == std::string::npos) throw std::runtime_error("no '->' in direction line: " + text);
        std::string folder = FolderName(text.substr(0, arrow));
        if (folder.empty()) throw std::runtime_error("no folder before '->': " + text);
        // Has to come before the operator[] below, which creates the entry and would make every
        // folder look already written.
        if (direction._allowed.contains(folder)) throw std::runtime_error("folder written twice: " + text);
        direction._layers.push_back(folder);
        // Creates the entry even if nothing follows the arrow, so "low ->" is a known folder with
        // an empty set. Each folder in _layers therefore has a key in _allowed, which the at()
        // calls rely on.
        std::set<std::string>& allowed = direction._allowed[folder];
        std::stringstream rest(text.substr(arrow + 2));
        std::string item;
        // Empty items are dropped, so a trailing comma adds no folder.
        while (std::getline(rest, item, ','))
            if (std::string name = FolderName(item); !name.empty()) allowed.insert(name);
    }
    return direction;
}

std::vector<std::string> IncludeDirection::ArrowsNotDown() const {
    std::vector<std::string> arrows;
    for (std::size_t line = 0; line < _layers.size(); ++line) {
        const std::string& folder = _layers[line];
        for (const std::string& to : _allowed.at(folder)) {
            auto below = std::find(_layers.begin(), _layers.begin() + static_cast<std::ptrdiff_t>(line), to);
            if (below == _layers.begin() + static_cast<std::ptrdiff_t>(line)) arrows.push_back(folder + " -> " + to);
        }
    }
    return arrows;
}

std::optional<std::string> IncludeDirection::FolderOf(const std::string& path) const {
    std::optional<std::string> best;
    // The added "/" keeps "results" from claiming "resultsX/Y.h". For "mid/inner/Part.h" both
    // "mid" and "mid/inner" match, and the longer one wins.
    for (const auto& [folder, allowed] : _allowed)
        if (path.starts_with(folder + "/") && (!best || folder.size() > best->size())) best = folder;
    return best;
}

std::vector<Finding> IncludeDirection::Scan(const std::filesystem::path& root,
                                            const std::vector<std::string>& scanned) const {
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> files;
    for (const std::string& top : scanned) {
        std::filesystem::path folder = root / top;
        // A folder that does not exist is skipped; the iterator below would throw on it.
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                files.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    // Directory iteration has no fixed order, so sorting makes the findings come out the same on
    // each run.
    std::sort(files.begin(), files.end());

    std::vector<Finding> findings;
    for (const std::string& file : files) {
        std::optional<std::string> from = FolderOf(file);
        std::ifstream in(root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) continue;
            std::string include = match[1];
            // Without a folder there is no line to check against, so each quoted include of such a
            // file becomes a finding, whatever its target.
            if (!from) {
                findings.push_back({file, number, include, "the file is in no folder of the direction table"});
                continue;
            }
            // The include is looked up as written, not relative to the including file, so a bare
            // "Thing.h" is in no folder.
            std::optional<std::string> to = FolderOf(include);
            if (!to) {
                findings.push_back({file, number, include, "the include is in no folder of the direction table"});
                continue;
            }
            // A folder may include itself without naming itself in its line. at() cannot throw
            // here because FolderOf returns only keys of _allowed.
            if (*to == *from || _allowed.at(*from).contains(*to)) continue;
            findings.push_back({file, number, include, *from + " may not include " + *to});
        }
    }
    return findings;
}

}  // namespace include_direction
