#pragma once
// Prints every line of the game's log to a stream while it exists, as "[info] TEXT" or
// "[error] TEXT", one per line: the log half of a scripted run's output.
#include <iosfwd>

namespace app {

class LogPrinter {
public:
    explicit LogPrinter(std::ostream& out);
    ~LogPrinter();
    LogPrinter(const LogPrinter&) = delete;
    LogPrinter& operator=(const LogPrinter&) = delete;

private:
    int _sinkId;
};

}  // namespace app
