// The automation runner's script parser: any script ends with one of the documented exit
// statuses and never crashes. It runs on the app's small automation test scene, each script on a
// fresh engine with a budget of frames, so that a long wait ends the run instead of the fuzzing.
// Every script starts as the headless game does: empty stores and the same random draws. So what
// one script stored never reaches the next (a finding replays from its input alone), and the
// preferences file does not grow with every key any script ever set.
// Screenshots and copies of the progress write files where the script says: scripts that ask
// for one are skipped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "app/Driver.h"
#include "app/ScriptRunner.h"
#include "app/TestScene.h"
#include "fuzz/FuzzTargets.h"
#include "platform/Engine.h"
#include "platform/Random.h"

namespace {

// Headless frames, at most a fixed number per script.
class BudgetDriver final : public app::Driver {
public:
    static constexpr int Frames = 30;
    void Frame(platform::Engine& engine) override {
        ++_frames;
        _headless.Frame(engine);
    }
    bool Running() const override { return _frames < Frames; }

private:
    app::HeadlessDriver _headless{60};
    int _frames = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    if (script.find("screenshot") != std::string_view::npos || script.find("save-copy") != std::string_view::npos)
        return 0;
    static const std::filesystem::path& folder = fuzzing::ScratchFolder("script");
    std::filesystem::remove_all(folder / "data");
    std::filesystem::remove_all(folder / "prefs");
    platform::Random::Seed(0);  // the headless game's own seed
    platform::Engine engine(platform::EngineConfig{folder / "data", folder / "prefs"});
    engine.RegisterScene(std::string(app::AutomationTestSceneName), app::BuildAutomationTestScene);
    engine.LoadSceneNow(app::AutomationTestSceneName);
    BudgetDriver driver;
    std::ostringstream out, err;
    app::ScriptRunner runner(engine, driver, app::RunnerSettings{60, {}}, out, err);
    const int status = runner.Run(script);
    if (status != app::ScriptRunner::ExitOk && status != app::ScriptRunner::ExitCommandFailed) std::abort();
    // Standard error never carries a raw control character (a tab or a line break inside one
    // failure line included).
    const std::string errors = err.str();
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const auto byte = static_cast<unsigned char>(errors[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || (byte == '\n' && i + 1 != errors.size())) std::abort();
    }
    return 0;
}
