#pragma once
// A selector of a script: which object of the loaded scenes a command means.
//
//   Type      Type[k]     the first (k-th) active object carrying a behaviour of class Type or a
//                         subclass of it
//   #Name     #Name[k]    the first (k-th) active object whose node is named Name
//   @PATH                 the object whose node path is PATH, active or not ("Name[0]" is
//                         accepted for "Name")
//   button:Operation      the first (k-th) active button whose click runs Operation
//   all:...               the same, inactive objects included
//
// Scene order is the engine's: the persistent scene first, each tree depth-first, parent first.
//
// A SelectorCache keeps the matches of every class, name and operation selector it has answered
// while Node::LookupVersion() stays the same (nothing was added, moved, activated, destroyed or
// renamed), so a runner asking about the same objects again and again walks the scenes only after
// a change. Path selectors walk down their path, which costs little, and are not kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Weak.h"

namespace platform {
class Behaviour;
class Engine;
class Node;
}  // namespace platform

namespace app {

class SelectorCache;

struct Selector {
    enum class Kind { Type, Name, Path, Button };
    struct PathStep {
        std::string name;
        int index = 0;  // among the earlier siblings of the same name
    };

    Kind kind = Kind::Type;
    std::string name;              // the class, node name or operation; for a path, the scene
    std::vector<PathStep> path;    // a path's nodes from the root down
    std::optional<int> index;      // Type[k], #Name[k], button:Operation[k]
    bool includeInactive = false;  // all:

    // Parses `text`; on failure returns nothing and says why in *error.
    static std::optional<Selector> Parse(std::string_view text, std::string* error);

    // Every object that matches, in scene order, ignoring the index; from `cache` when it holds
    // them (and kept there when it does not).
    std::vector<platform::Node*> Matches(const platform::Engine& engine, SelectorCache* cache = nullptr) const;
    // The one object selected (the index-th match), or nullptr.
    platform::Node* Select(const platform::Engine& engine, SelectorCache* cache = nullptr) const;
    // How many objects the selector selects: with an index 0 or 1.
    int Count(const platform::Engine& engine, SelectorCache* cache = nullptr) const;
    // The behaviour a Type or button selector is about on `node` (members are read from it);
    // nullptr for the other kinds.
    platform::Behaviour* SelectedBehaviour(const platform::Node& node) const;
};

class SelectorCache {
public:
    // The kept matches of `selector` (its index aside), or nothing when the scenes may have
    // changed since they were kept or one of them is gone.
    std::optional<std::vector<platform::Node*>> Find(const Selector& selector);
    void Keep(const Selector& selector, const std::vector<platform::Node*>& matches);

private:
    static std::string Key(const Selector& selector);

    std::uint64_t _version = 0;
    std::unordered_map<std::string, std::vector<platform::Weak<platform::Node>>> _matches;
};

// A `get` argument: the selector and the member after it. The selector ends at the first '.'
// (node names holding a '.' can be reached by `dump` and `count`, not by `get`).
struct MemberReference {
    std::string selector;
    std::string member;
};
std::optional<MemberReference> SplitMemberReference(std::string_view text);

}  // namespace app
