#pragma once
// A template: authored content from which copies are built at run time (cards, labels, markers,
// skill objects). It holds its values and the way to build its object; callers may read the
// values without making a copy (the card catalogue finds characters that way). Engine::Instantiate
// builds a copy under a parent and then runs the copy's creation step.
#include <functional>
#include <string>

namespace platform {

class Node;

class Template {
public:
    using BuildFunction = std::function<void(Node& root)>;

    Template() = default;
    Template(std::string name, BuildFunction build) : _name(std::move(name)), _build(std::move(build)) {}
    virtual ~Template() = default;

    const std::string& Name() const { return _name; }
    void SetBuild(BuildFunction build) { _build = std::move(build); }
    // Fills `root` (a fresh node named after the template) with the object's children and behaviours.
    void Build(Node& root) const {
        if (_build) _build(root);
    }

private:
    std::string _name;
    BuildFunction _build;
};

}  // namespace platform
