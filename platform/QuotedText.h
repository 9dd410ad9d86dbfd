#pragma once
// Text put in double quotes for a log line, so that an identifier or a file's content shows
// exactly what it holds: quotes and backslashes are escaped, control characters are written as
// \n, \t, \r or \xNN, and the line never breaks. Other bytes (UTF-8 included) pass as they are.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

// At most maxBytes of text are shown (file contents are cut, identifiers never); a longer text
// ends in "..." after the closing quote.
std::string QuotedText(std::string_view text, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace platform
