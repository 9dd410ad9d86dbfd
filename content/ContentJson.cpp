#include "content/ContentJson.h"

#include "content/ContentError.h"

namespace content {

std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Indexed(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

bool DuplicateKeyGuard::operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    switch (event) {
        case Event::object_start:
        case Event::array_start:
            CountElement();
            _open.push_back({event == Event::object_start, {}, {}, 0});
            break;
        case Event::object_end:
        case Event::array_end:
            _open.pop_back();
            break;
        case Event::key: {
            Container& object = _open.back();
            std::string key = parsed.get<std::string>();
            if (!object.keys.insert(key).second) throw ContentError(_file, Join(Path(), key), "written twice");
            object.key = std::move(key);
            break;
        }
        case Event::value:
            CountElement();
            break;
    }
    return true;
}

void DuplicateKeyGuard::CountElement() {
    if (!_open.empty() && !_open.back().isObject) ++_open.back().index;
}

std::string DuplicateKeyGuard::Path() const {
    std::string path;
    for (std::size_t i = 0; i + 1 < _open.size(); ++i)
        path = _open[i].isObject ? Join(path, _open[i].key) : Indexed(path, _open[i].index - 1);
    return path;
}

}  // namespace content
