#include "platform/QuotedText.h"

namespace platform {

std::string QuotedText(std::string_view text, std::size_t maxBytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const bool cut = text.size() > maxBytes;
    if (cut) text = text.substr(0, maxBytes);

    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\\x";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    if (cut) out += "...";
    return out;
}

}  // namespace platform
