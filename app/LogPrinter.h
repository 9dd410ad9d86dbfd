#pragma once
// Prints every line of the game's log to a stream while it exists, as "[info] TEXT" or
// "[error] TEXT", one per line: the log half of a scripted run's output (only the error lines
// for the bot, which prints its own lines among them).
#include <iosfwd>

namespace app {

class LogPrinter {
public:
    enum class Lines { All, ErrorsOnly };
    explicit LogPrinter(std::ostream& out, Lines lines = Lines::All);
    ~LogPrinter();
    LogPrinter(const LogPrinter&) = delete;
    LogPrinter& operator=(const LogPrinter&) = delete;

private:
    int _sinkId;
};

}  // namespace app
