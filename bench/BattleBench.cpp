// The battle scene headless, in Release: one whole level played by a scripted sequence of moves,
// and the cost of one frame of "GameScene" without rendering.
//
//   BattleBench/PlayWholeLevel   the longest preset (8 rows, a boss at the end) from the start
//                                window to the win window fully shown; game_s_per_wall_s is how
//                                many seconds of game time pass per second of wall time (aim:
//                                at least 1,000), us_per_frame the mean cost of its frames
//   BattleBench/IdleFrame        one frame of the laid-out level while nothing moves (aim: at
//                                most 50 us)
//   BattleBench/MovingFrame      one frame while the field advances and a card flies: the frames
//                                of a move, taken over and over
// On a shared machine run with --benchmark_repetitions=10 and read the _min lines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "battle/Card.h"
#include "battle/CardsSequenceMover.h"
#include "battle/FinishAction.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerCardMover.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "progress/SavedProgress.h"
#include "scenes/GameSceneList.h"
#include "scenes/battle/GameSceneBuilder.h"
#include "shell/SceneNames.h"
#include "support/TempFolder.h"

using battle::Card;
using battle::CardsSequenceMover;
using battle::FinishAction;
using battle::PlayerCard;
using battle::PlayerCardMover;

namespace {

using platform::Node;

constexpr double Frame = 1.0 / 60;
constexpr int LongestLevel = 19;  // 8 rows, the Lich King's row last

// A battle on the longest preset with one card strong enough to win every fight and never level
// up, so that every run of the level plays the same moves.
class Battle {
public:
    Battle() : engine(platform::EngineConfig{folder.Path() / "data", folder.Path() / "prefs"}) {
        scenes::RegisterGameScenes(engine);
        progress::SavedProgress progress(engine);
        progress.SetDeckCard(0, "Knight");
        progress.SetCurrentLevel(LongestLevel);
        progress.SetCharacterLevel("Knight", 1000);
        progress.SetCharacterHealth("Knight", 100000);
        progress.SetCharacterDamage("Knight", 1000);
        progress.SetCharacterArmor("Knight", 1000);
    }

    // A fresh battle scene, laid out, its start window tapped away.
    void Start() {
        engine.LoadSceneNow(shell::scene_names::Game);
        Frames(2);
        engine.DeliverTap(*FindNode("StartWindow"));
        Frames(30);
        mover = FindBehaviour<PlayerCardMover>();
        field = FindBehaviour<CardsSequenceMover>();
        finish = FindBehaviour<FinishAction>();
        deckCard = FindBehaviour<PlayerCard>();
    }

    // Selects the deck card and sends it onto the first playable card of the front row; returns
    // false when there is none.
    bool StartMove() {
        Card* target = nullptr;
        for (int slot = 0; slot < 3 && !target; ++slot) {
            Card* card = field->CardsFirstRaw().GetCard(slot).Get();
            if (card && card->IsActive && card->GetNode().LocalScale().x > 0) target = card;
        }
        if (!target || !deckCard) return false;
        engine.DeliverTap(deckCard->GetNode());
        Frames(18);  // the selection grows for 0.3 s
        engine.DeliverTap(target->GetNode());
        return true;
    }

    // Frames until the move has ended.
    void FinishMove() {
        while (!mover->CanUse()) Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(Frame);
        frames += count;
    }

    // A folder of this run's own, so that two runs at once never share their saves.
    testing_support::TempFolder folder{"deck-battle-bench"};
    platform::Engine engine;
    PlayerCardMover* mover = nullptr;
    CardsSequenceMover* field = nullptr;
    FinishAction* finish = nullptr;
    PlayerCard* deckCard = nullptr;
    long frames = 0;

private:
    Node* FindNode(const std::string& name) {
        Node* found = nullptr;
        engine.ForEachNode(
            [&](Node& node) {
                if (!found && node.Name() == name) found = &node;
            },
            false);
        return found;
    }
    template <typename T>
    T* FindBehaviour() {
        T* found = nullptr;
        engine.ForEachNode(
            [&](Node& node) {
                if (!found) found = node.GetBehaviour<T>();
            },
            false);
        return found;
    }
};

void PlayWholeLevel(benchmark::State& state) {
    platform::LogCapture quiet;  // the fights' log lines are not the benchmark's output
    Battle battle;
    double gameSeconds = 0, wallSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        long before = battle.frames;
        battle.Start();
        int moves = 0;
        while (!battle.finish->IsActivated() && battle.StartMove()) {
            battle.FinishMove();
            ++moves;
        }
        battle.Frames(5 * 60);  // the win window opens, rates and shows the deck row
        if (!battle.finish->IsActivated() || moves != 8) state.SkipWithError("the level was not won in 8 moves");
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frames += battle.frames - before;
        gameSeconds += static_cast<double>(battle.frames - before) * Frame;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["us_per_frame"] = wallSeconds * 1e6 / static_cast<double>(frames);
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(PlayWholeLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

void IdleFrame(benchmark::State& state) {
    platform::LogCapture quiet;
    Battle battle;
    battle.Start();
    battle.Frames(120);  // everything has settled
    for (auto _ : state) battle.engine.Step(Frame);
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

// Loading the scene: building it from the content, bringing it to life and laying the level out
// (the first two frames).
void LoadScene(benchmark::State& state) {
    platform::LogCapture quiet;
    Battle battle;
    for (auto _ : state) {
        battle.engine.LoadSceneNow(shell::scene_names::Game);
        battle.Frames(2);
    }
    long nodes = 0;
    battle.engine.ForEachNode([&](Node&) { ++nodes; }, true);
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(LoadScene)->Unit(benchmark::kMicrosecond);

void MovingFrame(benchmark::State& state) {
    platform::LogCapture quiet;
    Battle battle;
    battle.Start();
    // One move is 78 frames from the tap on the field card; play them over and over on a level
    // that restarts when it is used up.
    long framesInMove = 0;
    for (auto _ : state) {
        if (framesInMove == 0) {
            state.PauseTiming();
            if (battle.finish->IsActivated() || !battle.StartMove()) {
                battle.Start();
                battle.StartMove();
            }
            state.ResumeTiming();
        }
        battle.engine.Step(Frame);
        if (++framesInMove >= 78 && battle.mover->CanUse()) framesInMove = 0;
    }
}
BENCHMARK(MovingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
