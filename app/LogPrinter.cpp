/*
 * Turns a LogPrinter's lifetime into a log sink's: the destructor removes the sink, so its
 * captured stream must outlive the object.
 */
#include "app/LogPrinter.h"

#include <ostream>

#include "platform/Log.h"

namespace app {

LogPrinter::LogPrinter(std::ostream& out, Lines lines)
    : _sinkId(platform::Log::AddSink([&out, lines](platform::LogLevel level, std::string_view text) {
          if (lines == Lines::All || level == platform::LogLevel::Error) out << platform::Log::Format(level, text) << '\n';
      })) {}

LogPrinter::~LogPrinter() { platform::Log::RemoveSink(_sinkId); }

}  // namespace app
