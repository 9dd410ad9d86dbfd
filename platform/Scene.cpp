/*
 * Keeps a scene's root nodes in one ordered list that owns them, so the pointers handed out by
 * CreateRoot and FindRoot are borrowed. Roots join at the back, and ReleaseRoot passes ownership
 * to its caller.
 */
#include "platform/Scene.h"

#include <algorithm>

namespace platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : _engine(engine), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    // Later roots first, so that a node's destructor never meets a root that was already freed
    // while it is still referenced by an earlier one.
    while (!_roots.empty()) _roots.pop_back();
}

Node* Scene::CreateRoot(std::string name) {
    Node::StructureChanged();
    auto root = std::make_unique<Node>(std::move(name));
    Node* raw = root.get();
    root->_scene = this;
    // A root made while the scene is still being built starts out not live, like the scene itself.
    root->_live = _live;
    _roots.push_back(std::move(root));
    return raw;
}

Node* Scene::FindRoot(std::string_view name) const {
    for (auto& r : _roots)
        if (r->Name() == name) return r.get();
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<Node> root) {
    Node::StructureChanged();
    root->_parent = nullptr;
    // The scene is set on the whole subtree, since the adopted node may bring children along.
    root->SetSceneRecursive(this);
    _roots.push_back(std::move(root));
}

void Scene::MoveRootToFront(Node* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [root](auto& r) { return r.get() == root; });
    if (it == _roots.end()) return;
    Node::StructureChanged();
    // The other roots keep their order: moving c in a, b, c gives c, a, b.
    std::rotate(_roots.begin(), it, it + 1);
}

std::unique_ptr<Node> Scene::ReleaseRoot(Node* root) {
    Node::StructureChanged();
    auto it = std::find_if(_roots.begin(), _roots.end(), [root](auto& r) { return r.get() == root; });
    std::unique_ptr<Node> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

}  // namespace platform
