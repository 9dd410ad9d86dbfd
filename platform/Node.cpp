/*
 * Keeps the ownership, activity and world placement of a scene tree consistent while nodes are
 * made, moved and switched. SetParent is the longest path: it records the old world values, takes
 * the owning pointer out of its old list, hands it to the new parent or the scene, and then works
 * out new local values. Placement changes only mark matrices stale, and a later read recomputes
 * them from the nearest fresh parent downwards. Structural changes raise the shared version
 * counters, while the engine hears of an activation only when a live node's effective state flips.
 */
#include "platform/Node.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace platform {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    MarkDead();
    // Children first, then behaviours: a behaviour's destructor may still look at its node.
    _children.clear();
    _behaviours.clear();
}

Engine* Node::GetEngine() const { return _scene ? &_scene->GetEngine() : nullptr; }

std::size_t Node::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!_parent && !_scene) return;
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const std::size_t from = SiblingIndex();
    // An index past the end is cut to the last place. The list holds at least this node, so size()
    // - 1 cannot wrap around.
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    StructureChanged();
    const auto first = siblings.begin();
    const auto at = [&](std::size_t i) { return first + static_cast<std::ptrdiff_t>(i); };
    // Rotating moves the one node and shifts those between by a place. With A B C D, moving 0 to 2
    // rotates the range 0..2 and gives B C A D; moving 3 to 1 gives A D B C.
    if (from < index) std::rotate(at(from), at(from + 1), at(index + 1));
    else std::rotate(at(index), at(from), at(from + 1));
}

Node* Node::CreateChild(std::string name) {
    StructureChanged();
    auto child = std::make_unique<Node>(std::move(name));
    Node* raw = child.get();
    child->_parent = this;
    child->_scene = _scene;
    child->_live = _live;
    _children.push_back(std::move(child));
    return raw;
}

Node* Node::FindChild(std::string_view name) const {
    for (auto& c : _children)
        if (c->_name == name) return c.get();
    return nullptr;
}

bool Node::IsDescendantOf(const Node* other) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == other) return true;
    return false;
}

std::unique_ptr<Node> Node::DetachFromOwner() {
    StructureChanged();
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        // The owning pointer is moved out before the erase, so erase drops an empty slot. Erasing
        // first would destroy this node in the middle of its own method.
        std::unique_ptr<Node> self = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
        PlacementChanged();
        return self;
    }
    return _scene->ReleaseRoot(this);
}

void Node::AdoptChild(std::unique_ptr<Node> child) {
    child->_parent = this;
    child->PlacementChanged();
    child->SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
}

void Node::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

void Node::SetLiveRecursive(bool live) {
    StructureChanged();
    _live = live;
    for (auto& c : _children) c->SetLiveRecursive(live);
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    // Staying under the same parent changes nothing, not even the sibling order. A root that has a
    // scene passes this test when asked to become a root again, and is released and adopted anew.
    if (newParent == _parent && (newParent || !_scene)) return;
    if (newParent == this || (newParent && newParent->IsDescendantOf(this))) return;  // would make a loop
    StructureChanged();
    // Activity and world values are read while the old parent chain is still linked; after the
    // detach they could not be worked out.
    bool wasActive = ActiveInHierarchy();
    Affine2D world = WorldMatrix();
    float worldRotation = WorldRotationZ();
    Vec3 worldScale = WorldScale();

    std::unique_ptr<Node> self = DetachFromOwner();
    if (newParent) newParent->AdoptChild(std::move(self));
    else _scene->AdoptRoot(std::move(self));

    if (keepWorld) {
        Vec3 worldPos{world.tx, world.ty, world.tz};
        SetWorldPosition(worldPos);
        float parentRotation = _parent ? _parent->WorldRotationZ() : 0;
        _localRotation.z = worldRotation - parentRotation;
        Vec3 parentScale = _parent ? _parent->WorldScale() : Vec3::One();
        // Local scale is world scale over parent scale: 2 under a parent of 0.5 becomes 4. Under a
        // parent scale of 0 no local value can restore the world scale, so the world value itself
        // is kept instead of an infinity.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        _localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    PlacementChanged();  // the new parent's placement, and the local values written above
    if (Engine* engine = GetEngine(); engine && _live && wasActive != ActiveInHierarchy())
        engine->ActivationChanged(*this, !wasActive);
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_activeSelf) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    StructureChanged();
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    bool now = ActiveInHierarchy();
    // Switching a node below an inactive parent changes its own flag but not its effective state,
    // so the engine is not called. The flag takes effect once the parents are active.
    if (Engine* engine = GetEngine(); engine && _live && was != now) engine->ActivationChanged(*this, now);
}

void Node::MarkSubtreeStale() {
    _worldStale = true;
    for (auto& c : _children)
        if (!c->_worldStale) c->MarkSubtreeStale();
}

void Node::RefreshWorld() const {
    // Asking the parent for its matrix refreshes any stale nodes above first. A node therefore
    // never becomes fresh under a stale parent, which is what lets MarkSubtreeStale stop at
    // children that are already stale.
    _world = _parent ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
    _worldStale = false;
}

Vec3 Node::WorldPosition() const {
    if (!_parent) return _localPosition;
    return _parent->WorldMatrix().Apply(_localPosition);
}

void Node::SetWorldPosition(Vec3 p) {
    // Only the parent's matrix is inverted, so the result does not depend on this node's own
    // rotation or scale.
    _localPosition = _parent ? _parent->WorldMatrix().ApplyInverse(p) : p;
    PlacementChanged();
}

float Node::WorldRotationZ() const {
    float r = 0;
    // Angles are plain sums in degrees and are not wrapped: 350 under a parent at 20 reads as 370.
    for (const Node* n = this; n; n = n->_parent) r += n->_localRotation.z;
    return r;
}

void Node::SetWorldRotation(Vec3 r) {
    float parentRotation = _parent ? _parent->WorldRotationZ() : 0;
    _localRotation = {r.x, r.y, r.z - parentRotation};
    PlacementChanged();
}

Vec3 Node::WorldScale() const {
    Vec3 s = _localScale;
    for (const Node* n = _parent; n; n = n->_parent)
        s = {s.x * n->_localScale.x, s.y * n->_localScale.y, s.z * n->_localScale.z};
    return s;
}

DrawLayer Node::Layer() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    return root->_layer;
}

int Node::EffectiveSortingOrder() const {
    // Since 0 means unset, a node cannot ask for order 0 below a parent of order 5; it reads as 5.
    for (const Node* n = this; n; n = n->_parent)
        if (n->_sortingOrder != 0) return n->_sortingOrder;
    return 0;
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->_parent) chain.push_back(n);
    std::string path = _scene ? (_scene->BuildIndex() < 0 ? "Persistent" : _scene->Name()) : "";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* n = *it;
        const auto& siblings = n->_parent ? n->_parent->_children : n->_scene->_roots;
        int sameBefore = 0;
        for (auto& s : siblings) {
            if (s.get() == n) break;
            if (s->_name == n->_name) ++sameBefore;
        }
        path.push_back('/');
        path.append(n->_name);
        // The first of several equal names stays bare: three siblings named Coin read as Coin,
        // Coin[1] and Coin[2].
        if (sameBefore > 0) {
            path.push_back('[');
            path.append(std::to_string(sameBefore));
            path.push_back(']');
        }
    }
    return path;
}

void Node::Attach(std::unique_ptr<Behaviour> behaviour, std::uint8_t frameHooks) {
    StructureChanged();
    behaviour->_node = this;
    behaviour->_frameHooks = frameHooks;
    Behaviour* raw = behaviour.get();
    _behaviours.push_back(std::move(behaviour));
    // Comes last, so that the behaviour already knows its node and hooks and is in the list when
    // the engine is told of it. Below a node that is not live, it is only stored.
    if (_live) GetEngine()->BehaviourJoined(*raw);
}

}  // namespace platform
