#pragma once
// A fresh engine on fresh temporary folders for one test, stepping in exact frames of 1/60 s.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace testing_support {

// A temporary folder that is removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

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

    const std::filesystem::path& DataFolder() const { return _folder.Path(); }

private:
    TempFolder _folder;
    platform::Engine _engine;
};

}  // namespace testing_support
