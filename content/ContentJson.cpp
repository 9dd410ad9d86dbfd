/*
 * Reads a content file and parses it, turning read and parse failures into ContentErrors that name
 * the file. While parsing, the JSON library calls the guard at openings, closings, keys and
 * values, and the guard keeps a matching stack of open containers. Duplicate keys are found in
 * that stack, and the paths in its messages are built from it. The stack belongs to one parse, so
 * each parse gets a new guard.
 */
#include "content/ContentJson.h"

#include <fstream>
#include <sstream>

#include "content/ContentError.h"
#include "platform/JsonLimits.h"

namespace content {
namespace {

// "line 3, column 7: not valid JSON (syntax error ...)" from the parser's message
// "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ...".
std::string DescribeParseError(std::string_view what) {
    if (auto end = what.find("] "); what.starts_with("[") && end != std::string_view::npos) what.remove_prefix(end + 2);
    const std::size_t line = what.find("line ");
    const std::size_t colon = line == std::string_view::npos ? std::string_view::npos : what.find(": ", line);
    // A message without a position, such as one about a number out of range, is kept whole.
    if (colon == std::string_view::npos) return "not valid JSON (" + std::string(what) + ")";
    const std::string where(what.substr(line, colon - line)), problem(what.substr(colon + 2));
    return where + ": not valid JSON (" + problem + ")";
}

}  // namespace

std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Indexed(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

std::string ReadContentText(const std::filesystem::path& path, const std::string& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(file, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json ParseContent(const std::string& file, std::string_view text) {
    try {
        // The guard's ContentError is not a Json::exception, so it passes the catch below
        // unchanged.
        return Json::parse(text, DuplicateKeyGuard(file));
    } catch (const Json::exception& error) {
        // Parse errors, and numbers beyond double range (1e999), which the reader reports apart.
        throw ContentError(file, "", DescribeParseError(error.what()));
    }
}

bool DuplicateKeyGuard::operator()(int depth, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    switch (event) {
        case Event::object_start:
        case Event::array_start:
            // A nested container raises no value event, so it is counted here, before the push
            // makes it the innermost one.
            CountElement();
            try {
                platform::JsonDepthGuard<Json>(depth, event);
            } catch (const platform::JsonTooDeep& tooDeep) {
                throw ContentError(_file, Path(), tooDeep.what());
            }
            _open.push_back({event == Event::object_start, {}, {}, 0});
            break;
        case Event::object_end:
        case Event::array_end:
            _open.pop_back();
            break;
        case Event::key: {
            Container& object = _open.back();
            std::string key = parsed.get<std::string>();
            // Keys are remembered per open object, so sibling objects may use the same ones.
            if (!object.keys.insert(key).second) throw ContentError(_file, Join(Path(), key), "written twice");
            object.key = std::move(key);
            break;
        }
        case Event::value:
            CountElement();
            break;
    }
    // Returning false would drop the element from the parsed result.
    return true;
}

void DuplicateKeyGuard::CountElement() {
    if (!_open.empty() && !_open.back().isObject) ++_open.back().index;
}

std::string DuplicateKeyGuard::Path() const {
    std::string path;
    // The innermost container is skipped, as its own key or index is not part of its path.
    // Elements are counted when they start, hence the minus 1: key "levels", then index 5, gives
    // "levels[4]".
    for (std::size_t i = 0; i + 1 < _open.size(); ++i)
        path = _open[i].isObject ? Join(path, _open[i].key) : Indexed(path, _open[i].index - 1);
    return path;
}

}  // namespace content
