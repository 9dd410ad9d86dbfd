#pragma once
// Parsing JSON that comes from outside the game (stored values, the preferences file, the
// settings file, content files, scripts) with a limit on nesting. The game's own data never
// nests more than a few levels; a file of 100,000 nested arrays must give one error line, not
// a value so deep that copying, printing or destroying it runs the stack out.
//
// Everything that reads such JSON parses it through ParseJsonLimited, or, when it has a parser
// callback of its own, counts with JsonDepthGuard inside that callback.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

struct JsonLimits {
    // Containers (objects and arrays) inside one another, the outermost counted.
    static constexpr int MaxDepth = 64;
    // The error text of a value nested deeper.
    static std::string TooDeepText() {
        return "nested deeper than " + std::to_string(MaxDepth) + " levels of lists and objects";
    }
};

// Thrown by JsonDepthGuard from inside the parser; ParseJsonLimited turns it into its error text.
class JsonTooDeep : public std::runtime_error {
public:
    JsonTooDeep() : std::runtime_error(JsonLimits::TooDeepText()) {}
};

// Call on every parse event: throws JsonTooDeep when an object or array opens at the limit. The
// parser's own depth counts the containers already open around the event.
template <class JsonT>
void JsonDepthGuard(int depth, typename JsonT::parse_event_t event) {
    using Event = typename JsonT::parse_event_t;
    if ((event == Event::object_start || event == Event::array_start) && depth >= JsonLimits::MaxDepth)
        throw JsonTooDeep();
}

// The parser's message without its "[json.exception.parse_error.101] " prefix.
inline std::string JsonErrorText(const char* what) {
    std::string_view text(what);
    if (auto end = text.find("] "); text.starts_with("[") && end != std::string_view::npos) text.remove_prefix(end + 2);
    return std::string(text);
}

// The whole text as one JSON value, or a discarded value when it is not valid JSON, nests deeper
// than the limit or holds a number beyond double range (1e999); the reason then goes to *error.
// The reader itself would stop at a NUL byte (reading "1\0" "2" as 1) and skip a leading UTF-8
// byte-order mark: a text with either is refused here, so that only what is read is accepted.
// Never throws.
template <class JsonT = nlohmann::json>
JsonT ParseJsonLimited(std::string_view text, std::string* error = nullptr) {
    if (auto nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "a NUL byte at byte " + std::to_string(nul + 1);
        return JsonT(JsonT::value_t::discarded);
    }
    if (auto mark = text.find("\xEF\xBB\xBF"); mark != std::string_view::npos) {
        if (error) *error = "a byte-order mark at byte " + std::to_string(mark + 1);
        return JsonT(JsonT::value_t::discarded);
    }
    auto guard = [](int depth, typename JsonT::parse_event_t event, JsonT&) {
        JsonDepthGuard<JsonT>(depth, event);
        return true;
    };
    try {
        return JsonT::parse(text.begin(), text.end(), guard);
    } catch (const JsonTooDeep& tooDeep) {
        if (error) *error = tooDeep.what();
    } catch (const typename JsonT::exception& bad) {
        if (error) *error = JsonErrorText(bad.what());
    }
    return JsonT(JsonT::value_t::discarded);
}

}  // namespace platform
