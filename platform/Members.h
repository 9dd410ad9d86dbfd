#pragma once
// The members of a behaviour under the game's own names, as JSON values: what the automation
// runner's `get` and `dump` print and what the debug view shows. A class declares them once, in
// its .cpp, with DECK_MEMBERS; the names are the identifiers themselves:
//
//   DECK_MEMBERS(PlayerCard,
//       DECK_FIELD(_currentLivesCount),    // a field under its own name
//       DECK_SCENE_FIELD(_livesText),      // a field the scene builder sets (a label prints its text)
//       DECK_PROPERTY(CurrentLivesCount))  // a getter (or public value) under its own name
//
// A behaviour's members follow its base class's (the base named in DECK_BEHAVIOUR). See
// docs/architecture.md "Members" for the other forms.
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
#include <utility>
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

// What a declared member is, by which the member test checks its name.
enum class MemberKind {
    Field,       // a data member under its own name: "_currentLivesCount"
    SceneField,  // a field the scene builder (or a template's build) sets; set once the scene is built
    Property,    // a getter or public value under its own name: "TotalHealth", "IsActive"
    Event,       // an event under its own name, as the count of its subscribers
    Shown,       // a value under a name that is not the code's: the interface elements' short
                 // names ("text", "alpha") and values worked out for show
};

struct Member {
    std::string name;
    MemberKind kind;
    MemberJson value;
};

class Members {
public:
    Members() = default;
    // Collects only the members named `only`: a lookup of one member reads none of the others.
    explicit Members(std::string_view only) : _only(only), _filtered(true) {}

    // Whether a member of this name is collected; a declared member is read only if it is.
    bool Wants(std::string_view name) const { return !_filtered || name == _only; }
    void Add(std::string_view name, MemberKind kind, MemberJson value) {
        if (Wants(name)) _values.push_back({std::string(name), kind, std::move(value)});
    }

    const MemberJson* Find(std::string_view name) const {
        for (auto& member : _values)
            if (member.name == name) return &member.value;
        return nullptr;
    }
    MemberJson ToJson() const {
        MemberJson object = MemberJson::object();
        for (auto& member : _values) object[member.name] = member.value;
        return object;
    }
    const std::vector<Member>& All() const { return _values; }

private:
    std::vector<Member> _values;
    std::string _only;
    bool _filtered = false;
};

// One declared member of class Owner: its name and how to read it (see DECK_MEMBERS).
template <typename Owner>
struct MemberDeclaration {
    std::string_view name;
    MemberKind kind;
    MemberJson (*read)(const Owner&);
};

// A value as a member: through MemberValue, found by argument-dependent lookup, so the game's
// folders can add forms for their own types (shell::Audio prints its fields).
template <typename T>
MemberJson AsMember(const T& value) {
    return MemberValue(value);
}
inline MemberJson AsMember(MemberJson value) { return value; }

template <typename Owner, std::size_t Count>
constexpr bool MemberNamesAreUnique(const MemberDeclaration<Owner> (&declared)[Count]) {
    for (std::size_t i = 0; i < Count; ++i)
        for (std::size_t j = i + 1; j < Count; ++j)
            if (declared[i].name == declared[j].name) return false;
    return true;
}

// A behaviour's DECK_BEHAVIOUR line names its own class (else its base would be taken for its own).
template <typename Owner>
constexpr bool NamesItsOwnKind(std::string_view type) {
    if constexpr (requires { Owner::StaticTypeName; }) return Owner::StaticTypeName == type;
    else return true;
}

// The members of the base class a behaviour names in DECK_BEHAVIOUR, printed before its own.
template <typename Owner>
void DescribeBaseMembers(const Owner& owner, Members& members) {
    if constexpr (requires { typename Owner::DeckBase; }) owner.Owner::DeckBase::DescribeMembers(members);
}

template <typename Owner, std::size_t Count>
void DescribeDeclared(const Owner& owner, const MemberDeclaration<Owner> (&declared)[Count], Members& members) {
    DescribeBaseMembers(owner, members);
    for (const auto& member : declared)
        if (members.Wants(member.name)) members.Add(member.name, member.kind, member.read(owner));
}

// The node members every object has: node.name, node.path, node.active, node.localPosition ...
MemberJson NodeMember(const Node& node, std::string_view member, bool& found);
MemberJson NodeDump(const Node& node);

}  // namespace platform

// Defines Type::DescribeMembers (declared in the class) from the list of its members, in the order
// they print. Write it in the class's .cpp, where the types its members point at are complete.
// A behaviour's list needs the DECK_BEHAVIOUR line of its own class, so its base's members come first.
#define DECK_MEMBERS(Type, ...)                                                                        \
    void Type::DescribeMembers(::platform::Members& members) const {                                   \
        using MemberOwner = Type;                                                                      \
        static_assert(::platform::NamesItsOwnKind<MemberOwner>(#Type),                                  \
                      "DECK_MEMBERS of a behaviour without its own DECK_BEHAVIOUR line");              \
        static constexpr ::platform::MemberDeclaration<MemberOwner> declared[] = {__VA_ARGS__};        \
        static_assert(::platform::MemberNamesAreUnique(declared), "a member is declared twice");      \
        ::platform::DescribeDeclared(*this, declared, members);                                        \
    }

// A data member under its own name ("_currentLivesCount").
#define DECK_FIELD(field) \
    {#field, ::platform::MemberKind::Field, [](const auto& self) { return ::platform::AsMember(self.field); }}
// A field that the scene builder, or a template's build function, sets: the member test checks
// that it refers to something in every built scene.
#define DECK_SCENE_FIELD(field) \
    {#field, ::platform::MemberKind::SceneField, [](const auto& self) { return ::platform::AsMember(self.field); }}
// A read-only property under its own name: the getter `name()`, or a public value `name`.
#define DECK_PROPERTY(name)                                                  \
    {#name, ::platform::MemberKind::Property, [](const auto& self) {         \
         if constexpr (requires { self.name(); }) return ::platform::AsMember(self.name()); \
         else return ::platform::AsMember(self.name);                        \
     }}
// An event under its own name, printed as how many listen to it.
#define DECK_EVENT(event)                                                                    \
    {#event, ::platform::MemberKind::Event,                                                  \
     [](const auto& self) { return ::platform::AsMember(static_cast<int>(self.event.SubscriberCount())); }}
// A value printed under `name`, an identifier that is not the code's own: `expression` reads the
// object as `self`.
#define DECK_SHOWN(name, expression) \
    {#name, ::platform::MemberKind::Shown,                                      \
     []([[maybe_unused]] const auto& self) { return ::platform::AsMember(expression); }}
