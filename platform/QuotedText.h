#pragma once
// Text put in double quotes for a log line, so that an identifier or a file's content shows
// exactly what it holds: quotes and backslashes are escaped, control characters are written as
// \n, \t, \r or \xNN, bytes that are not part of a valid UTF-8 character as \xNN, and the line
// never breaks. Valid UTF-8 characters pass as they are, so the line is always valid UTF-8.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

// At most maxBytes of text are shown (file contents are cut, identifiers never), never half a
// UTF-8 character; a longer text ends in "..." after the closing quote.
std::string QuotedText(std::string_view text, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// The text as it is, except that control characters and bytes that are not part of a valid
// UTF-8 character become \xNN (\n, \t and \r as such): what a log or error line may print of
// text it did not write itself, such as a script's line.
std::string PrintableText(std::string_view text);

// The length of the valid UTF-8 character at the start of text (1 to 4), or 0 when its first
// bytes are not one (a stray continuation byte, an overlong form, a surrogate, a cut character).
std::size_t Utf8CharLength(std::string_view text);

}  // namespace platform
