/*
 * Turns the text of a selector into a Selector and resolves it against the nodes of the loaded
 * scenes. Parse fixes the kind, name, index or path; Matches then either walks one path from a
 * scene's roots or visits the engine's nodes, and Select and Count apply the index to its result.
 * A SelectorCache may sit in front of the visit. It holds weak references, valid only while
 * Node::LookupVersion() stays the same, so a repeated query need not search again.
 */
#include "app/Selector.h"

#include "app/ScriptNumbers.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"

namespace app {
namespace {

using platform::Behaviour;
using platform::Node;

// ASCII only, and a digit may not come first: "Item2" passes, "2Item" and empty text do not.
bool IsIdentifier(std::string_view text) {
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

// Splits "Name[3]" into "Name" and 3; text without a trailing [..] is returned whole. False for a
// bracket that does not hold a whole number from 0.
bool SplitIndex(std::string_view text, std::string_view& name, std::optional<int>& index) {
    name = text;
    index.reset();
    if (text.empty() || text.back() != ']') return true;
    // The last '[' counts, so "A[1][2]" is the name "A[1]" with index 2. A closing bracket with no
    // opening one is an error, not part of the name.
    std::size_t open = text.rfind('[');
    if (open == std::string_view::npos) return false;
    int value = 0;
    // For "Name[3]" the size is 7 and open is 4, so this takes 7 - 4 - 2 = 1 character from
    // position 5: "3".
    std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    // A leading minus is refused before parsing, even for "-0"; Select relies on this when it
    // casts the index to an unsigned type.
    if (digits.empty() || digits.front() == '-' || !ParseWholeNumber(digits, value)) return false;
    name = text.substr(0, open);
    index = value;
    return true;
}

Behaviour* FirstOfKind(const Node& node, std::string_view type) {
    for (auto& b : node.Behaviours())
        if (b->IsKind(type)) return b.get();
    return nullptr;
}

platform::Button* ButtonFor(const Node& node, std::string_view operation) {
    for (auto& b : node.Behaviours())
        if (auto* button = dynamic_cast<platform::Button*>(b.get()); button && button->Operation() == operation)
            return button;
    return nullptr;
}

// The index-th of the children (or roots) named `name`.
Node* NamedAmong(const std::vector<std::unique_ptr<Node>>& nodes, const std::string& name, int index) {
    // Counts only nodes with the wanted name: among A, B, A, index 1 is the third node.
    int seen = 0;
    for (auto& n : nodes) {
        if (n->Name() != name) continue;
        if (seen++ == index) return n.get();
    }
    return nullptr;
}

}  // namespace

// `error` must not be null: it is written without a check on failure, and left untouched on
// success.
std::optional<Selector> Selector::Parse(std::string_view text, std::string* error) {
    Selector s;
    auto fail = [&](std::string why) -> std::optional<Selector> {
        *error = std::move(why);
        return std::nullopt;
    };
    std::string_view rest = text;
    if (rest.starts_with("all:")) {
        s.includeInactive = true;
        rest.remove_prefix(4);
    }
    if (rest.starts_with("@")) {
        s.kind = Kind::Path;
        rest.remove_prefix(1);
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        while (true) {
            std::size_t slash = rest.find('/', start);
            // "Main/Canvas/Item[2]" gives "Main", "Canvas" and "Item[2]". A doubled or trailing
            // slash gives an empty part, which the name check below rejects.
            parts.push_back(rest.substr(start, slash == std::string_view::npos ? slash : slash - start));
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        if (parts.size() < 2)
            return fail("a path is the scene's name and the node names from the root down, joined by '/'");
        for (std::size_t i = 0; i < parts.size(); ++i) {
            std::string_view name;
            std::optional<int> index;
            if (!SplitIndex(parts[i], name, index)) return fail("'" + std::string(parts[i]) + "' has a bad [index]");
            if (name.empty()) return fail("a path has an empty name in it");
            if (i == 0) {
                if (index) return fail("a path starts with the scene's name, which has no [index]");
                s.name = name;
            } else {
                s.path.push_back({std::string(name), index.value_or(0)});
            }
        }
        return s;
    }

    std::string_view body = rest;
    if (rest.starts_with("button:")) {
        s.kind = Kind::Button;
        body.remove_prefix(7);
    } else if (rest.starts_with("#")) {
        s.kind = Kind::Name;
        body.remove_prefix(1);
    }
    std::string_view name;
    if (!SplitIndex(body, name, s.index)) return fail("'" + std::string(body) + "' has a bad [index]");
    if (name.empty()) return fail("the selector names nothing");
    // Node names after '#' may hold other characters, such as spaces; class and operation names
    // must be identifiers.
    if (s.kind != Kind::Name && !IsIdentifier(name))
        return fail("'" + std::string(name) + "' is not a " + (s.kind == Kind::Button ? "operation" : "class") +
                    " name");
    s.name = name;
    return s;
}

std::vector<Node*> Selector::Matches(const platform::Engine& engine, SelectorCache* cache) const {
    // Paths bypass the cache because its key leaves out the path steps: two paths in one scene
    // would share an entry.
    if (cache && kind != Kind::Path) {
        if (std::optional<std::vector<Node*>> kept = cache->Find(*this)) return *std::move(kept);
        std::vector<Node*> found = Matches(engine);
        cache->Keep(*this, found);
        return found;
    }
    std::vector<Node*> found;
    if (kind == Kind::Path) {
        const platform::Scene* scene = nullptr;
        for (platform::Scene* loaded : engine.LoadedScenes()) {
            // A scene with a negative build index is addressed as "Persistent", whatever its own
            // name.
            std::string sceneName = loaded->BuildIndex() < 0 ? "Persistent" : loaded->Name();
            if (sceneName == name) scene = loaded;
        }
        if (!scene || path.empty()) return found;
        Node* node = NamedAmong(scene->Roots(), path[0].name, path[0].index);
        for (std::size_t i = 1; node && i < path.size(); ++i)
            node = NamedAmong(node->Children(), path[i].name, path[i].index);
        if (node && !node->IsDestroyPending()) found.push_back(node);
        return found;
    }
    engine.ForEachNode(
        [&](Node& node) {
            if (node.IsDestroyPending()) return;
            bool match = false;
            switch (kind) {
                // The test is per node, so a node with two behaviours of the kind is still listed
                // once.
                case Kind::Type: match = FirstOfKind(node, name) != nullptr; break;
                case Kind::Name: match = node.Name() == name; break;
                case Kind::Button: match = ButtonFor(node, name) != nullptr; break;
                case Kind::Path: break;
            }
            if (match) found.push_back(&node);
        },
        includeInactive);
    return found;
}

// No index means the first match. An index past the end gives null: with two matches, [2] selects
// nothing.
Node* Selector::Select(const platform::Engine& engine, SelectorCache* cache) const {
    std::vector<Node*> all = Matches(engine, cache);
    std::size_t k = static_cast<std::size_t>(index.value_or(0));
    return k < all.size() ? all[k] : nullptr;
}

// With an index the answer is 1 or 0, for whether that one match exists; without one it is the
// number of matches.
int Selector::Count(const platform::Engine& engine, SelectorCache* cache) const {
    if (index) return Select(engine, cache) ? 1 : 0;
    return static_cast<int>(Matches(engine, cache).size());
}

// Null for name and path selectors, which pick a node without singling out a behaviour on it.
Behaviour* Selector::SelectedBehaviour(const Node& node) const {
    switch (kind) {
        case Kind::Type: return FirstOfKind(node, name);
        case Kind::Button: return ButtonFor(node, name);
        default: return nullptr;
    }
}

// The index is left out on purpose of sharing: "#Item[0]" and "#Item[2]" use the same full list,
// and Select picks from it. Kind and the inactive flag take exactly one character each, so the
// name cannot blur into them.
std::string SelectorCache::Key(const Selector& selector) {
    std::string key(1, static_cast<char>('0' + static_cast<int>(selector.kind)));
    key += selector.includeInactive ? '*' : ' ';
    return key + selector.name;
}

// nullopt means "search again"; an empty list is a valid kept answer, meaning that nothing
// matched.
std::optional<std::vector<Node*>> SelectorCache::Find(const Selector& selector) {
    if (_version != Node::LookupVersion()) {
        _matches.clear();
        _version = Node::LookupVersion();
        return std::nullopt;
    }
    auto kept = _matches.find(Key(selector));
    if (kept == _matches.end()) return std::nullopt;
    std::vector<Node*> nodes;
    nodes.reserve(kept->second.size());
    for (const platform::Weak<Node>& weak : kept->second) {
        Node* node = weak.Get();
        if (!node) return std::nullopt;  // freed since: the scenes have changed after all
        nodes.push_back(node);
    }
    return nodes;
}

void SelectorCache::Keep(const Selector& selector, const std::vector<Node*>& matches) {
    // Repeats the version check of Find, so that a new list is never stored beside lists from an
    // older version.
    if (_version != Node::LookupVersion()) {
        _matches.clear();
        _version = Node::LookupVersion();
    }
    std::vector<platform::Weak<Node>>& kept = _matches[Key(selector)];
    kept.assign(matches.begin(), matches.end());
}

// Splits at the first dot: "A.b.c" becomes "A" and "b.c". Text with no dot, or with nothing before
// or after it, is refused. The parts are copied, so the result may outlive `text`.
std::optional<MemberReference> SplitMemberReference(std::string_view text) {
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return std::nullopt;
    return MemberReference{std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

}  // namespace app
