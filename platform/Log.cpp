#include "platform/Log.h"

#include <algorithm>

#include "platform/QuotedText.h"

namespace platform {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int nextSinkId = 1;

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // Copy so that a sink may add or remove sinks while it is called.
    auto sinks = Sinks();
    for (auto& entry : sinks) entry.sink(level, text);
}

int Log::AddSink(Sink sink) {
    int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

std::string Log::Format(LogLevel level, std::string_view text) {
    std::string line = level == LogLevel::Info ? "[info] " : "[error] ";
    // A message may carry text from outside (a folder name, a file's content): the printed line
    // stays one line of valid UTF-8 whatever it holds.
    line += PrintableText(text);
    return line;
}

LogCapture::LogCapture()
    : _sinkId(Log::AddSink([this](LogLevel level, std::string_view text) {
          _lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (auto& line : _lines) texts.push_back(line.text);
    return texts;
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> texts;
    for (auto& line : _lines)
        if (line.level == LogLevel::Error) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; });
}

}  // namespace platform
