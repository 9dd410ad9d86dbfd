/*
 * Walks the engine's nodes to find behaviours or a node by path, and steps a test's engine in
 * whole frames.
 */
#include "support/TestEngine.h"

#include <cmath>

#include "platform/Behaviour.h"
#include "platform/Node.h"

namespace testing_support {

std::vector<platform::Behaviour*> AllBehaviours(const platform::Engine& engine, std::string_view kind) {
    std::vector<platform::Behaviour*> found;
    engine.ForEachNode(
        [&](platform::Node& node) {
            for (auto& behaviour : node.Behaviours())
                if (behaviour->IsKind(kind)) found.push_back(behaviour.get());
        },
        true);
    return found;
}

platform::Node* NodeAt(const platform::Engine& engine, std::string_view path) {
    platform::Node* found = nullptr;
    engine.ForEachNode(
        [&](platform::Node& node) {
            if (!found && node.Path() == path) found = &node;
        },
        true);
    return found;
}

// _folder is declared before _engine, so it exists when these paths are made and is removed only
// after the engine is destroyed.
TestEngine::TestEngine() : _engine(platform::EngineConfig{_folder.Path() / "data", _folder.Path() / "prefs"}) {}

platform::Scene& TestEngine::StartScene(const std::string& name, platform::SceneBuilder builder) {
    _engine.RegisterScene(name, std::move(builder));
    _engine.LoadSceneNow(name);
    return *_engine.ActiveScene();
}

void TestEngine::Seconds(double seconds) {
    // The 1e-6 absorbs rounding error: 0.1 s stays 6 frames even if the quotient lands just above
    // 6, while 0.11 s (6.6) takes 7.
    Frames(static_cast<int>(std::ceil(seconds / FrameTime - 1e-6)));
}

}  // namespace testing_support
