// One frame of the engine with a busy scene: 1,000 nodes, each with a behaviour that does a
// trivial per-frame update, and 1,000 running tweens (endless back-and-forth moves, so they keep
// running). Target: at most 100 us per frame in Release; the tween step alone well under 50 us.
// On a shared machine run with --benchmark_repetitions=10 and read the _min lines.
//
//   FrameBench/EngineFrame          the whole Engine::Step, the tweens moving world positions
//   FrameBench/EngineFrameLocalMoves the same with local-position tweens
//   FrameBench/EngineFrameNoTweens  the same scene without tweens: what the engine core costs
//   FrameBench/TweenAdvance/<kind>  TweenManager::Advance alone for 1,000 tweens of one kind
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

constexpr int Count = 1000;
constexpr int Rows = 10;  // the nodes sit in rows of 100 under a row node, as cards do
constexpr double Frame = 1.0 / 60;

class Ticker : public Behaviour {
public:
    void OnFrame() override { ++_frames; }
    long Frames() const { return _frames; }

private:
    long _frames = 0;
};

enum class Kind { LocalMove, WorldMove, Scale, Float, None };

// A live scene of Count nodes with a Ticker each, and one endless tween per node.
class BusyScene {
public:
    explicit BusyScene(Kind kind) : engine(EngineConfig{folder.Path() / "data", folder.Path() / "prefs"}) {
        engine.RegisterScene("Bench", [this](Scene& scene) {
            for (int r = 0; r < Rows; ++r) {
                Node* row = scene.CreateRoot("row");
                row->SetLocalPosition({0, 100.0f * static_cast<float>(r), 0});
                row->SetLocalScale(0.9f);
                for (int i = 0; i < Count / Rows; ++i) {
                    Node* card = row->CreateChild("card");
                    card->SetLocalPosition({10.0f * static_cast<float>(i), 0, 0});
                    card->AddBehaviour<Ticker>();
                    cards.push_back(card);
                }
            }
        });
        engine.LoadSceneNow("Bench");
        auto& tweens = engine.Tweens();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            Node& card = *cards[i];
            Vec3 to = card.LocalPosition() + Vec3(0, 50, 0);
            switch (kind) {
                case Kind::LocalMove: tweens.LocalMove(card, to, 0.5 + 0.001 * static_cast<double>(i)).SetLoops(-1, LoopType::Yoyo); break;
                case Kind::WorldMove: tweens.Move(card, card.WorldPosition() + Vec3(0, 50, 0), 0.5).SetLoops(-1, LoopType::Yoyo); break;
                case Kind::Scale: tweens.Scale(card, 1.2f, 0.5).SetEase(Ease::InOutBack).SetLoops(-1, LoopType::Yoyo); break;
                case Kind::Float:
                    tweens.Float(card, [&card] { return card.Size().x; }, [&card](float v) { card.SetSize({v, v}); }, 150, 0.5)
                        .SetLoops(-1, LoopType::Yoyo);
                    break;
                case Kind::None: break;
            }
        }
        engine.Step(Frame);  // everything has had its first frame and its tweens have started
    }

    testing_support::TempFolder folder{"deck-frame-bench"};  // this run's own
    Engine engine;
    std::vector<Node*> cards;
};

void EngineFrame(benchmark::State& state, Kind kind) {
    BusyScene scene(kind);
    for (auto _ : state) scene.engine.Step(Frame);
    if (kind != Kind::None && scene.engine.Tweens().RunningCount() != Count) state.SkipWithError("tweens stopped");
    state.counters["tweens"] = static_cast<double>(scene.engine.Tweens().RunningCount());
}

void TweenAdvance(benchmark::State& state, Kind kind) {
    BusyScene scene(kind);
    auto& tweens = scene.engine.Tweens();
    for (auto _ : state) tweens.Advance(Frame, Frame);
    if (tweens.RunningCount() != Count) state.SkipWithError("tweens stopped");
}

// The fastest repetition: on a shared machine the least disturbed one.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

}  // namespace

BENCHMARK_CAPTURE(EngineFrame, EngineFrame, Kind::WorldMove)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(EngineFrame, EngineFrameLocalMoves, Kind::LocalMove)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(EngineFrame, EngineFrameNoTweens, Kind::None)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(TweenAdvance, LocalMove, Kind::LocalMove)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(TweenAdvance, WorldMove, Kind::WorldMove)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(TweenAdvance, ScaleInOutBack, Kind::Scale)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(TweenAdvance, FloatHook, Kind::Float)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
