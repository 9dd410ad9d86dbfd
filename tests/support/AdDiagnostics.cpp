/*
 * Reads a list of error texts from the source tree and strips exactly those error lines from a
 * program's output, leaving other errors visible.
 */
#include "support/AdDiagnostics.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

// Read once, on the first call; a throw leaves the list unset, so the next call tries again.
const std::set<std::string>& AdDiagnostics() {
    static const std::set<std::string> lines = [] {
        const std::string path = std::string(DECK_SOURCE_DIR) + "/tests/support/ad-diagnostics.txt";
        std::ifstream file(path);
        if (!file) throw std::runtime_error("cannot read " + path);
        std::set<std::string> read;
        std::string line;
        while (std::getline(file, line))
            if (!line.empty() && line.front() != '#') read.insert(line);
        return read;
    }();
    return lines;
}

std::string WithoutAdDiagnostics(const std::string& out) {
    static const std::string errorLevel = "[error] ";
    std::istringstream lines(out);
    std::string kept, line;
    while (std::getline(lines, line)) {
        const bool diagnostic =
            line.starts_with(errorLevel) && AdDiagnostics().contains(line.substr(errorLevel.size()));
        // getline removed the line feed, so "a" without one comes back as "a\n".
        if (!diagnostic) kept += line + "\n";
    }
    return kept;
}

}  // namespace testing_support
