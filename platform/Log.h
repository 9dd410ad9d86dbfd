#pragma once
// The game's log: one line per message, at information or error level. Lines go to every
// installed sink in the order they are written; the automation runner prints them, tests
// capture them. With no sink installed the log is silent.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // "[info] TEXT" / "[error] TEXT", the form the automation runner prints; control characters
    // and bytes that are not valid UTF-8 in TEXT are printed as \xNN (PrintableText).
    static std::string Format(LogLevel level, std::string_view text);
};

// Collects every line written while it exists; for tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    int _sinkId;
};

}  // namespace platform
