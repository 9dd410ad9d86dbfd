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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Behaviour;
class Engine;
class Node;
}  // namespace platform

namespace app {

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

    // Every object that matches, in scene order, ignoring the index.
    std::vector<platform::Node*> Matches(const platform::Engine& engine) const;
    // The one object selected (the index-th match), or nullptr.
    platform::Node* Select(const platform::Engine& engine) const;
    // How many objects the selector selects: with an index 0 or 1.
    int Count(const platform::Engine& engine) const;
    // The behaviour a Type or button selector is about on `node` (members are read from it);
    // nullptr for the other kinds.
    platform::Behaviour* SelectedBehaviour(const platform::Node& node) const;
};

// A `get` argument: the selector and the member after it. The selector ends at the first '.'
// (node names holding a '.' can be reached by `dump` and `count`, not by `get`).
struct MemberReference {
    std::string selector;
    std::string member;
};
std::optional<MemberReference> SplitMemberReference(std::string_view text);

}  // namespace app
