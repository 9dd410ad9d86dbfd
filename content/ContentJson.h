#pragma once
// What every content loader shares to read its JSON files: the paths that messages name
// ("levels[4].rows[2]") and a parse step that refuses an object key written twice (the parsed
// value would silently keep the last one) and nesting deeper than platform::JsonLimits allows.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

using Json = nlohmann::ordered_json;

// "path.key", or "key" at the top.
std::string Join(const std::string& path, std::string_view key);
// "path[index]".
std::string Indexed(const std::string& path, std::size_t index);

// The whole text of a content file; throws ContentError "`file`: cannot be read".
std::string ReadContentText(const std::filesystem::path& path, const std::string& file);
// The JSON value of a content file's text. Throws ContentError naming `file`: where the text is
// not valid JSON ("line 3, column 7: not valid JSON (syntax error ...)"), or a key written twice.
Json ParseContent(const std::string& file, std::string_view text);

// Given to Json::parse: throws ContentError naming the file and the path of a key written twice,
// or of a list or object that opens deeper than platform::JsonLimits::MaxDepth.
class DuplicateKeyGuard {
public:
    explicit DuplicateKeyGuard(std::string file) : _file(std::move(file)) {}

    bool operator()(int depth, Json::parse_event_t event, Json& parsed);

private:
    struct Container {
        bool isObject;
        std::set<std::string> keys;
        std::string key;        // objects: the key being read
        std::size_t index = 0;  // arrays: elements started so far
    };

    void CountElement();
    // The path of the innermost open container.
    std::string Path() const;

    std::string _file;
    std::vector<Container> _open;
};

}  // namespace content
