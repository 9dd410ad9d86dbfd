/*
 * Adds a log sink on construction and removes it on destruction.
 */
#include "app/LogPrinter.h"

#include <ostream>

#include "platform/Log.h"

namespace app {

// The sink captures the stream by reference, so the stream must outlive the printer.
LogPrinter::LogPrinter(std::ostream& out)
    : _sinkId(platform::Log::AddSink([&out](platform::LogLevel level, std::string_view text) {
          out << platform::Log::Format(level, text) << '\n';
      })) {}

LogPrinter::~LogPrinter() { platform::Log::RemoveSink(_sinkId); }

}  // namespace app
