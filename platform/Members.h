#pragma once
// The members of a behaviour under the game's own names, as JSON values: what the automation
// runner's `get` and `dump` print and what the debug view shows. A behaviour lists them in
// DescribeMembers:
//
//   void DescribeMembers(Members& m) const override {
//       m.Field("_currentLivesCount", _currentLivesCount);
//       m.Field("_livesText", _livesText);   // a label prints its text
//   }
//
// Values: numbers, booleans and strings as they are (floats in their shortest form); vectors and
// colours as arrays; a node as its path; a behaviour as its ReferenceValue (interface elements
// print their state, others their node's path); anything with MemberReference() or Name() as
// that; lists as arrays; an empty reference as null.
#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Weak.h"

namespace platform {

using MemberJson = nlohmann::ordered_json;

MemberJson FloatJson(double value);

inline MemberJson MemberValue(bool v) { return v; }
inline MemberJson MemberValue(int v) { return v; }
inline MemberJson MemberValue(long v) { return v; }
inline MemberJson MemberValue(unsigned v) { return v; }
inline MemberJson MemberValue(float v) { return FloatJson(v); }
inline MemberJson MemberValue(double v) { return FloatJson(v); }
inline MemberJson MemberValue(const std::string& v) { return v; }
inline MemberJson MemberValue(std::string_view v) { return std::string(v); }
inline MemberJson MemberValue(const char* v) { return std::string(v); }
inline MemberJson MemberValue(Vec2 v) { return MemberJson::array({FloatJson(v.x), FloatJson(v.y)}); }
inline MemberJson MemberValue(Vec3 v) { return MemberJson::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }
inline MemberJson MemberValue(Color c) {
    return MemberJson::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
}
inline MemberJson MemberValue(const Node* n) { return n ? MemberJson(n->Path()) : MemberJson(nullptr); }
inline MemberJson MemberValue(const Behaviour* b) {
    return b ? b->ReferenceValue() : MemberJson(nullptr);
}
inline MemberJson MemberValue(std::nullptr_t) { return nullptr; }

// A pointer to anything the overloads below do not know would otherwise print as a bool: refuse it
// at compile time instead.
template <typename T>
MemberJson MemberValue(const T* pointer) = delete;

template <typename T>
    requires std::is_enum_v<T>
MemberJson MemberValue(T v) {
    return static_cast<int>(v);
}

template <typename T>
    requires std::derived_from<T, Behaviour>
MemberJson MemberValue(const T* b) {
    return MemberValue(static_cast<const Behaviour*>(b));
}
template <typename T>
    requires std::derived_from<T, Behaviour>
MemberJson MemberValue(T* b) {
    return MemberValue(static_cast<const Behaviour*>(b));
}
inline MemberJson MemberValue(Node* n) { return MemberValue(static_cast<const Node*>(n)); }

template <typename T>
MemberJson MemberValue(const Weak<T>& w) {
    return MemberValue(static_cast<const T*>(w.Get()));
}

// Content records and templates: their own reference text, else their name.
template <typename T>
    requires(!std::derived_from<T, Behaviour>) && requires(const T& t) { t.MemberReference(); }
MemberJson MemberValue(const T* t) {
    return t ? MemberJson(t->MemberReference()) : MemberJson(nullptr);
}
template <typename T>
    requires(!std::derived_from<T, Behaviour>) && (!requires(const T& t) { t.MemberReference(); }) &&
            requires(const T& t) { t.Name(); }
MemberJson MemberValue(const T* t) {
    return t ? MemberJson(std::string(t->Name())) : MemberJson(nullptr);
}
template <typename T>
    requires(!std::derived_from<T, Behaviour>) && (!std::same_as<T, Node>) &&
            (requires(const T& t) { t.MemberReference(); } || requires(const T& t) { t.Name(); })
MemberJson MemberValue(T* t) {
    return MemberValue(static_cast<const T*>(t));
}
template <typename T>
MemberJson MemberValue(const std::shared_ptr<T>& p) {
    return MemberValue(static_cast<const T*>(p.get()));
}

template <typename T>
MemberJson MemberValue(const std::optional<T>& v) {
    return v ? MemberValue(*v) : MemberJson(nullptr);
}

template <typename T>
MemberJson MemberValue(const std::vector<T>& list) {
    MemberJson array = MemberJson::array();
    for (const auto& item : list) array.push_back(MemberValue(item));
    return array;
}

class Members {
public:
    void Add(std::string_view name, MemberJson value) { _values.emplace_back(std::string(name), std::move(value)); }
    template <typename T>
    void Field(std::string_view name, const T& value) {
        Add(name, MemberValue(value));
    }

    const MemberJson* Find(std::string_view name) const {
        for (auto& [n, v] : _values)
            if (n == name) return &v;
        return nullptr;
    }
    MemberJson ToJson() const {
        MemberJson object = MemberJson::object();
        for (auto& [n, v] : _values) object[n] = v;
        return object;
    }
    const std::vector<std::pair<std::string, MemberJson>>& All() const { return _values; }

private:
    std::vector<std::pair<std::string, MemberJson>> _values;
};

// The node members every object has: node.name, node.path, node.active, node.localPosition ...
MemberJson NodeMember(const Node& node, std::string_view member, bool& found);
MemberJson NodeDump(const Node& node);

}  // namespace platform
