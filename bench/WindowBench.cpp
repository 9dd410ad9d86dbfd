// What a frame of the window build costs: the game's logic and its drawing together, with SDL's
// software renderer at the window's default size (540 x 960), through a level played to its win
// (bench/level-win.script: three moves, the win window with its stars and experience, the
// collection popup): the busiest stretch of the game. Each benchmark plays the whole script once and reports the frame
// times' median, 99th percentile and worst as counters (milliseconds), and the same of the step
// alone (step_*: the game's logic without the drawing), and of the frames that drew something
// (drawn_*: a frame that looks as the last one draws and presents nothing). Targets: median <= 4 ms, 99th
// percentile <= 8 ms.
//
//   WindowBench/LevelOnCanvas    Step + draw (what changed) onto a 540 x 960 software picture (no display)
//   WindowBench/LevelInWindow/software  Step + draw + present in a real window with SDL's
//                                software renderer; needs a display (run under xvfb-run)
//   WindowBench/LevelInWindow/opengl    the same with the OpenGL renderer (under xvfb: Mesa's
//                                software OpenGL), for comparison
//   WindowBench/StartToFirstFrame  a fresh engine: content, scenes, the level built, its first
//                                frame drawn on a fresh canvas (fonts opened): the in-process part
//                                of the start-up (tools/window-bench.sh times the whole process)
//
// Also reports the process's peak resident memory (peak_rss_mb) after each benchmark.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/GameScenes.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/Window.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;
constexpr int kWidth = 540, kHeight = 960;

// The level played: bench/level-win.script, beside this file.
std::string LevelScript() {
    std::ifstream file(fs::path(__FILE__).parent_path() / "level-win.script");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Steps frames of exactly 1/60 s and times each frame's step and drawing together.
class TimedDriver final : public app::Driver {
public:
    // `draw` answers whether it drew anything.
    explicit TimedDriver(std::function<bool(platform::Engine&)> draw) : _draw(std::move(draw)) {}
    void Frame(platform::Engine& engine) override {
        auto start = Clock::now();
        engine.Step(kFrame);
        auto stepped = Clock::now();
        bool drew = _draw(engine);
        auto end = Clock::now();
        times.push_back(Milliseconds(end - start));
        stepTimes.push_back(Milliseconds(stepped - start));
        if (drew) drawnTimes.push_back(times.back());
    }
    static double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

    std::vector<double> times;      // step and drawing
    std::vector<double> stepTimes;  // the step alone
    std::vector<double> drawnTimes; // step and drawing of the frames that drew

private:
    std::function<bool(platform::Engine&)> _draw;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Plays the level script on a fresh engine with `draw` after each step; false when a command failed.
bool PlayLevel(TimedDriver& driver, std::string& failure) {
    testing_support::TempFolder folder("deck-window-bench");  // this run's own, fresh
    platform::Random::Seed(1);
    platform::Engine engine(platform::EngineConfig{folder.Path() / "data", folder.Path() / "prefs"});
    app::RegisterScenes(engine);
    engine.LoadSceneNow(engine.BuildList().front());
    std::ostringstream out, err;
    app::ScriptRunner runner(engine, driver, app::RunnerSettings{60, {}}, out, err);
    std::string script = LevelScript();
    if (script.empty()) {
        failure = "bench/level-win.script cannot be read";
        return false;
    }
    bool ok = runner.Run(script) == app::ScriptRunner::ExitOk;
    failure = err.str();
    // The level must have been won, or the frames measured were not the ones meant.
    if (ok && out.str().find("WinWindow._isActivated = true") == std::string::npos) {
        failure = "the level was not won: " + out.str();
        return false;
    }
    return ok;
}

void Report(benchmark::State& state, const TimedDriver& driver) {
    state.counters["frames"] = static_cast<double>(driver.times.size());
    state.counters["median_ms"] = Percentile(driver.times, 0.5);
    state.counters["p99_ms"] = Percentile(driver.times, 0.99);
    state.counters["worst_ms"] = Percentile(driver.times, 1.0);
    state.counters["step_median_ms"] = Percentile(driver.stepTimes, 0.5);
    state.counters["step_p99_ms"] = Percentile(driver.stepTimes, 0.99);
    state.counters["drawn_frames"] = static_cast<double>(driver.drawnTimes.size());
    state.counters["drawn_median_ms"] = Percentile(driver.drawnTimes, 0.5);
    state.counters["drawn_p99_ms"] = Percentile(driver.drawnTimes, 0.99);
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

void LevelOnCanvas(benchmark::State& state) {
    platform::sdl::SoftwareCanvas canvas(kWidth, kHeight);
    if (!canvas.Valid()) return state.SkipWithError("no software canvas");
    TimedDriver driver([&canvas](platform::Engine& engine) { return canvas.DrawChanges(engine); });
    for (auto _ : state) {
        std::string failure;
        if (!PlayLevel(driver, failure)) return state.SkipWithError(("the level script failed: " + failure).c_str());
    }
    Report(state, driver);
}

void LevelInWindow(benchmark::State& state, const char* renderDriver) {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, renderDriver, SDL_HINT_OVERRIDE);
    std::string why;
    std::unique_ptr<platform::sdl::Window> window = platform::sdl::Window::Open({}, &why);
    if (!window) return state.SkipWithError(("no window: " + why).c_str());
    if (window->RendererName() != renderDriver)
        return state.SkipWithError(("no " + std::string(renderDriver) + " renderer here").c_str());
    TimedDriver driver([&window](platform::Engine& engine) {
        window->PollEvents(engine);
        return window->Present(engine);
    });
    for (auto _ : state) {
        std::string failure;
        if (!PlayLevel(driver, failure)) return state.SkipWithError(("the level script failed: " + failure).c_str());
    }
    Report(state, driver);
}

void StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        testing_support::TempFolder folder("deck-window-bench");
        platform::Engine engine(platform::EngineConfig{folder.Path() / "data", folder.Path() / "prefs"});
        app::RegisterScenes(engine);
        engine.LoadSceneNow("GameScene");
        platform::sdl::SoftwareCanvas canvas(kWidth, kHeight);
        engine.Step(kFrame);
        canvas.Draw(engine);
        benchmark::DoNotOptimize(canvas.PixelAt(270, 480));
    }
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

}  // namespace

BENCHMARK(LevelOnCanvas)->Name("WindowBench/LevelOnCanvas")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelInWindow, software, "software")
    ->Name("WindowBench/LevelInWindow/software")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelInWindow, opengl, "opengl")
    ->Name("WindowBench/LevelInWindow/opengl")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StartToFirstFrame)->Name("WindowBench/StartToFirstFrame")->Iterations(10)->Unit(benchmark::kMillisecond);
