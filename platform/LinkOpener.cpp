/*
 * Screens an address by its scheme and characters, records an accepted one, then passes it to
 * Launch.
 */
#include "platform/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace platform {

bool LinkOpener::IsWebAddress(std::string_view url) {
    auto lower = std::string(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string_view rest;
    if (lower.rfind("https://", 0) == 0) rest = url.substr(8);
    else if (lower.rfind("http://", 0) == 0) rest = url.substr(7);
    else return false;
    if (rest.empty()) return false;
    return std::none_of(rest.begin(), rest.end(),
                        [](unsigned char c) { return c < 0x21 || c == 0x7F || c == '"' || c == '\\'; });
}

bool LinkOpener::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Error("Refused to open '" + std::string(url) + "': only http and https addresses are opened");
        return false;
    }
    _opened.emplace_back(url);
    Launch(_opened.back());
    return true;
}

}  // namespace platform
