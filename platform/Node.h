#pragma once
// A node of a scene tree: a name, a place (local position, rotation, scale under its parent), an
// active flag, children and behaviours. The tree owns everything in it: a node owns its children
// and its behaviours, a scene owns its root nodes. Nothing else owns a node; keep a Weak<Node> or
// a plain pointer only for the length of a call.
//
// Placement is flat (see Affine2D): world position, rotation about z and scale follow from the
// parent chain. `AnchoredPosition` is the x/y of the local position, the form interface layouts use.
// The world matrix is kept once computed and marked stale by every change of the local placement
// or of the parent, here or on any node above; the next read recomputes it from the parent's.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {

class Behaviour;
class Engine;
class Scene;
template <typename T>
constexpr std::uint8_t FrameHooksOf();  // platform/Behaviour.h

enum class DrawLayer {
    World,    // seen through the orthographic camera
    Overlay,  // units are screen pixels (flying coins live here)
};

class Node : public Tracked {
public:
    explicit Node(std::string name);
    ~Node();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) {
        _name = std::move(name);
        LookupChanged();
    }

    Node* Parent() const { return _parent; }
    Scene* GetScene() const { return _scene; }
    Engine* GetEngine() const;
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    std::size_t SiblingIndex() const;
    // Moves this node to place `index` among its siblings (the last place when past the end); the
    // siblings between keep their order. Scene order is drawing order, so this sets what is drawn
    // above what.
    void SetSiblingIndex(std::size_t index);

    // A new child, last among the children. Built as part of the live game when this node is live.
    Node* CreateChild(std::string name);
    // Moves this node under `newParent` (nullptr: a root of its scene), as last child. With
    // keepWorld the world placement stays as it was; otherwise the local values are kept.
    void SetParent(Node* newParent, bool keepWorld = true);
    bool IsDescendantOf(const Node* other) const;

    // Behaviours. Adding one to a live node runs its creation (and enabling) at once.
    template <typename T, typename... A>
    T* AddBehaviour(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), FrameHooksOf<T>());
        return raw;
    }
    template <typename T>
    T* GetBehaviour() const {
        for (auto& b : _behaviours)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (auto& b : _behaviours)
            if (auto* t = dynamic_cast<T*>(b.get())) found.push_back(t);
        return found;
    }
    template <typename T>
    T* GetBehaviourInParents() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->GetBehaviour<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return _behaviours; }
    Node* FindChild(std::string_view name) const;

    // Active flag. A node is active in the hierarchy when it and all its parents are active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Placement. Every write of the local values goes through PlacementChanged.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        PlacementChanged();
    }
    Vec2 AnchoredPosition() const { return {_localPosition.x, _localPosition.y}; }
    void SetAnchoredPosition(Vec2 p) {
        _localPosition.x = p.x, _localPosition.y = p.y;
        PlacementChanged();
    }
    Vec3 LocalRotation() const { return _localRotation; }  // Euler angles in degrees
    void SetLocalRotation(Vec3 r) {
        _localRotation = r;
        PlacementChanged();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        PlacementChanged();
    }
    void SetLocalScale(float s) { SetLocalScale(Vec3::Uniform(s)); }

    Affine2D LocalMatrix() const { return Affine2D::Compose(_localPosition, _localRotation.z, _localScale); }
    // The parent's world matrix times the local one; a read of an unchanged node is one copy.
    Affine2D WorldMatrix() const {
        if (_worldStale) RefreshWorld();
        return _world;
    }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    float WorldRotationZ() const;
    void SetWorldRotation(Vec3 r);  // z from the world, x/y as given
    Vec3 WorldScale() const;        // product of the scales up the chain

    // Size of the node's rectangle in its own units (interface elements, tap targets), centred
    // on its position.
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 s) { _size = s; }
    // Whether a tap inside the rectangle hits this node.
    bool CatchesTaps() const { return _catchesTaps; }
    void SetCatchesTaps(bool c) { _catchesTaps = c; }
    DrawLayer Layer() const;
    void SetLayer(DrawLayer layer) { _layer = layer; }  // read on root nodes
    // Drawing order within a layer: nodes of a higher sorting order draw above (and catch taps
    // before) those of a lower one; equal orders keep scene order. A node's order is its own
    // when set (not 0), else its nearest parent's; 0 when none is set.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int EffectiveSortingOrder() const;

    // "Scene/Root/Child[1]": the scene's name (or "Persistent") and the names from the root down;
    // a name that an earlier sibling already carries gets [i], i counting those siblings from 0.
    std::string Path() const;

    bool IsLive() const { return _live; }

    // Raised by every change that can alter which behaviours the frame loop calls: nodes and
    // behaviours added, moved, activated, enabled, started or destroyed. The engine keeps its
    // per-frame list of behaviours while the number stays the same.
    static std::uint64_t StructureVersion() { return s_structureVersion; }
    static void StructureChanged() {
        ++s_structureVersion;
        LookupChanged();
    }
    // Raised by every change that can alter which nodes a lookup by node name, behaviour class or
    // button operation finds, in which order: every structure change, a rename, a button's new
    // operation. The automation runner keeps the answers of its lookups while it stays the same.
    static std::uint64_t LookupVersion() { return s_lookupVersion; }
    static void LookupChanged() { ++s_lookupVersion; }
    bool IsDestroyPending() const { return _destroyPending; }

    // Visits this node and everything below it, parent first.
    template <typename F>
    void ForEachInSubtree(const F& visit) {
        visit(*this);
        for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->ForEachInSubtree(visit);
    }

private:
    friend class Scene;
    friend class Engine;

    void Attach(std::unique_ptr<Behaviour> behaviour, std::uint8_t frameHooks);
    std::unique_ptr<Node> DetachFromOwner();
    void AdoptChild(std::unique_ptr<Node> child);
    void SetSceneRecursive(Scene* scene);
    void SetLiveRecursive(bool live);
    // Marks the kept world matrix of this node and of everything below it stale. A stale node has
    // only stale nodes below it, so the marking stops at the first node that is stale already:
    // moving a node again before anything below it is read costs one test.
    void PlacementChanged() {
        if (!_worldStale) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    void RefreshWorld() const;
    void MarkDestroyPending() {
        _destroyPending = true;
        StructureChanged();
    }

    std::string _name;
    Node* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Behaviour>> _behaviours;
    Vec3 _localPosition;
    Vec3 _localRotation;
    Vec3 _localScale = Vec3::One();
    Vec2 _size{100, 100};
    static inline std::uint64_t s_structureVersion = 0;
    static inline std::uint64_t s_lookupVersion = 0;

    int _sortingOrder = 0;
    bool _activeSelf = true;
    bool _catchesTaps = false;
    bool _live = false;
    bool _destroyPending = false;
    DrawLayer _layer = DrawLayer::World;
    // The kept world placement, good while _worldStale is false; last, so that the fields the
    // frame loop reads stay together.
    mutable bool _worldStale = true;
    mutable Affine2D _world;
};

}  // namespace platform
