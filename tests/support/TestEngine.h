#pragma once
// A fresh engine on fresh temporary folders for one test, stepping in exact frames of 1/60 s.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "support/TempFolder.h"

namespace platform {
class Behaviour;
class Node;
}  // namespace platform

namespace testing_support {

// Every behaviour of `kind` (its class or a base, by name) in the loaded scenes, inactive objects
// included, in scene order.
std::vector<platform::Behaviour*> AllBehaviours(const platform::Engine& engine, std::string_view kind);
// The first object of the loaded scenes at `path` ("GameScene/WinWindow/Star[2]"), inactive ones
// included; null when there is none.
platform::Node* NodeAt(const platform::Engine& engine, std::string_view path);

class TestEngine {
public:
    static constexpr double FrameTime = 1.0 / 60.0;

    TestEngine();
    platform::Engine& engine() { return _engine; }
    platform::Engine* operator->() { return &_engine; }

    // Registers a scene built by `builder` and loads it at once.
    platform::Scene& StartScene(const std::string& name, platform::SceneBuilder builder);
    void Frames(int count) { _engine.StepFrames(count, FrameTime); }
    // Advances whole frames until `seconds` of real time have passed (rounded up).
    void Seconds(double seconds);

    std::vector<platform::Behaviour*> AllBehaviours(std::string_view kind) const {
        return testing_support::AllBehaviours(_engine, kind);
    }
    platform::Node* NodeAt(std::string_view path) const { return testing_support::NodeAt(_engine, path); }

    const std::filesystem::path& DataFolder() const { return _folder.Path(); }

private:
    TempFolder _folder;
    platform::Engine _engine;
};

}  // namespace testing_support
