#include "support/TestEngine.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

namespace testing_support {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("deck-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

TestEngine::TestEngine() : _engine(platform::EngineConfig{_folder.Path() / "data", _folder.Path() / "prefs"}) {}

platform::Scene& TestEngine::StartScene(const std::string& name, platform::SceneBuilder builder) {
    _engine.RegisterScene(name, std::move(builder));
    _engine.LoadSceneNow(name);
    return *_engine.ActiveScene();
}

void TestEngine::Seconds(double seconds) {
    Frames(static_cast<int>(std::ceil(seconds / FrameTime - 1e-6)));
}

}  // namespace testing_support
