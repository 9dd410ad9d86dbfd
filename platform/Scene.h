#pragma once
// A loaded scene: a named forest of root nodes, in creation order. The scene owns its roots.
// The engine keeps one scene named "Persistent" for objects that survive scene changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace platform {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }  // -1 for the persistent scene
    Engine& GetEngine() const { return _engine; }
    bool IsLive() const { return _live; }

    Node* CreateRoot(std::string name);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return _roots; }
    Node* FindRoot(std::string_view name) const;
    // Moves a root of this scene to the front of the scene order, while the scene is built: its
    // behaviours are then created before every other root's (drawing follows sorting orders).
    void MoveRootToFront(Node* root);

private:
    friend class Node;
    friend class Engine;

    void AdoptRoot(std::unique_ptr<Node> root);
    std::unique_ptr<Node> ReleaseRoot(Node* root);

    Engine& _engine;
    std::string _name;
    int _buildIndex;
    bool _live = false;
    std::vector<std::unique_ptr<Node>> _roots;
};

// Builds a scene's objects. Runs with the scene not yet live: behaviours added here get their
// OnCreated/OnEnabled only when the whole scene is built, in scene order.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace platform
