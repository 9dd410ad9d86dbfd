#pragma once
// The engine: one running game. It owns the loaded scenes (and the persistent one), the frame
// loop with its time, input, delayed calls, routines and tweens, and the services behind the game
// (stores, audio, haptics, links, ads, network, the device clock). One engine is current at a
// time (Engine::CurrentOrNull()); game code does not look it up: behaviours reach theirs through
// GetEngine(), and code without a node at hand (content records) is handed what it needs by its
// caller.
//
// One frame, Step(realDelta):
//   1. a changed screen is announced (ScreenChanged); time advances (game time by realDelta x
//      time scale; not while the game is held); the device clock runs on; the ads service
//      delivers its callbacks and events
//   2. OnFirstFrame of every behaviour that has not had it yet, in scene order
//   3. input: this frame's pointer and keys; queued taps are delivered
//   4. OnFrame of every started behaviour, in scene order
//   5. the services' posted callbacks that are due (also while the game is held), then delayed
//      calls and routine steps that are due, in the order they were started
//   6. tweens advance; completion callbacks run
//   7. OnAfterFrame of every started behaviour, in scene order
//   8. destroyed objects leave (OnDisabled, OnDestroyed), delayed destroys that are due included
//   9. a requested scene change happens
//  10. the presenter draws the frame (window builds only)
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Camera.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Weak.h"

namespace platform {

class AdsService;
class AudioOutput;
class Behaviour;
class ConsentService;
class DeviceClock;
class Haptics;
class KeptFile;
class LinkOpener;
class Network;
class PreferenceStore;
class SaveStore;
class Template;
class TextFiles;
class TweenManager;

struct EngineConfig {
    std::filesystem::path dataFolder;   // the app data folder (save store, settings file)
    std::filesystem::path prefsFolder;  // the preference store, outside the data folder
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* CurrentOrNull();

    // --- Scenes. The build list is the order of registration: position 0 first.
    void RegisterScene(std::string name, SceneBuilder builder);
    const std::vector<std::string>& BuildList() const { return _buildList; }
    // Requests a scene change at the end of this frame. An unknown name or position writes one
    // error line and leaves the current scene running.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Changes scene at once (start-up and tests); the same checks.
    bool LoadSceneNow(std::string_view name);
    Scene* ActiveScene() const { return _activeScene.get(); }
    Scene& PersistentScene() const { return *_persistentScene; }
    // The persistent scene first, then the active one.
    std::vector<Scene*> LoadedScenes() const;
    // Moves the node's root into the persistent scene, keeping its world placement.
    void MarkPersistent(Node& node);

    // --- Objects.
    // A copy of `source` under `parent` (nullptr: a root of the active scene), placed at a world
    // position and rotation when given. Its behaviours are created (and enabled) before it returns.
    Node* Instantiate(const Template& source, Node* parent, std::optional<Vec3> worldPosition = std::nullopt,
                      std::optional<Vec3> worldRotation = std::nullopt);
    // Destroys the node and everything below it at the end of this frame, or `delay` game seconds
    // from now. From the call on, it gets no further callbacks but OnDisabled and OnDestroyed.
    void Destroy(Node* node, double delay = 0);

    // Builds nodes into a not-yet-live holder and brings the holder to life: used by scene builders
    // and Instantiate. Exposed for builders that assemble a subtree by code.
    void BringToLife(Node& root);

    // --- Frame loop.
    void Step(double realDelta);
    void StepFrames(int frames, double realDelta);
    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Input& GetInput() { return _input; }
    Camera& MainCamera() { return _camera; }
    // Raised at the start of a frame whose screen differs from the last frame's (the display was
    // resized or turned), before anything else of the frame, whether the game is held or not.
    Event<>& ScreenChanged() { return _screenChanged; }
    TweenManager& Tweens() { return *_tweens; }

    void SetPresenter(std::function<void(Engine&)> presenter) { _presenter = std::move(presenter); }

    // --- Holding the game under a cover (a full-screen ad). While a cover node lives and is
    // active, the game does not advance: game time stands, no behaviour gets its frame callbacks,
    // delayed calls, routines, tweens, game-time posts and scene changes wait; taps reach only
    // nodes at or below a cover, or at or below a panel that takes taps while held. Destroyed
    // objects still leave, real-time posts still run, and the presenter draws.
    void HoldGameUnder(Node& cover);
    bool GameHeld() const;
    // A panel drawn above the covers that must be answerable whatever holds the game (the consent
    // form): while it lives, taps on it and below it are delivered even while the game is held.
    // It does not hold the game itself, so what runs under it goes on.
    void TakeTapsWhileHeld(Node& panel);

    // --- Delayed calls and routines, owned by a behaviour.
    void Invoke(Behaviour& owner, double delay, std::function<void()> action, TimeKind time);
    void StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutines(Behaviour& owner);
    // Calls `action` on the frame loop `delay` seconds from now (real time unless told), owned by
    // no behaviour: the way the services deliver their callbacks. It runs in step 5 of a frame,
    // before the behaviours' delayed calls; one posted for "now" runs in the same frame when
    // posted before step 5, else in the next. A real-time post runs while the game is held too
    // (a service answers whatever covers the game); a game-time one waits with the game.
    void Post(double delay, std::function<void()> action, TimeKind time = TimeKind::Real);

    // --- Taps.
    // The topmost node under a screen point (pixels, origin bottom-left) that catches taps.
    Node* HitTest(Vec2 screenPoint) const;
    // Delivers a tap whose topmost hit object is `hit`: to the nearest node at or above it that has
    // a tap handler; every handling behaviour of that node gets it, with `hit`.
    void DeliverTap(Node& hit);

    // --- Walking the loaded scenes in scene order (persistent first, depth-first, parent first).
    void ForEachNode(const std::function<void(Node&)>& visit, bool includeInactive) const;

    // --- Services.
    SaveStore& Store() { return *_saveStore; }
    PreferenceStore& Prefs() { return *_prefsStore; }
    // Text files of the app data folder (the settings file).
    TextFiles& Files() { return *_textFiles; }
    AudioOutput& Audio() { return *_audio; }
    Haptics& GetHaptics() { return *_haptics; }
    LinkOpener& Links() { return *_links; }
    AdsService& Ads() { return *_ads; }
    Network& GetNetwork() { return *_network; }
    DeviceClock& Clock() { return *_clock; }
    ConsentService& Consent() { return *_consent; }
    // The file the player keeps a copy of their progress in (none until the app gives one).
    KeptFile& Kept() { return *_kept; }
    void SetAudio(std::unique_ptr<AudioOutput> audio);
    void SetHaptics(std::unique_ptr<Haptics> haptics);
    void SetLinks(std::unique_ptr<LinkOpener> links);
    void SetClock(std::unique_ptr<DeviceClock> clock);
    void SetConsent(std::unique_ptr<ConsentService> consent);
    void SetKept(std::unique_ptr<KeptFile> kept);

    // --- Called by nodes: a node under `node` changed its active state in the hierarchy, or a
    // behaviour was added to a live node.
    void ActivationChanged(Node& node, bool nowActive);
    void BehaviourJoined(Behaviour& behaviour);

private:
    struct DelayedCall {
        Weak<Behaviour> owner;
        double due;
        TimeKind time;
        std::function<void()> action;
    };
    struct RunningRoutine {
        Weak<Behaviour> owner;
        Routine routine;
        double wakeAt = 0;
        TimeKind time = TimeKind::Game;
        long wakeFrame = 0;
    };
    struct PostedCall {
        double due;
        TimeKind time;
        std::function<void()> action;
    };
    struct DelayedDestroy {
        Weak<Node> node;
        double due;
    };

    // The started, enabled behaviours of both scenes in scene order, those with an OnFrame of
    // their own into _frameList and those with an OnAfterFrame into _afterFrameList; walked anew
    // only when the structure changed.
    void CollectBehaviours();
    void CallEveryFrame(std::vector<Weak<Behaviour>>& list, void (Behaviour::*callback)());
    void RunFirstFrames();
    void RunDelayedCallsAndRoutines();
    void RunPostedCalls(bool held);
    void ScheduleWake(RunningRoutine& running);
    void ProcessDestroys();
    void DestroyNow(Node& node);
    void SwitchScene(int buildIndex);
    void CallCreated(Node& node);
    // Whether a tap on `node` is delivered while the game is held.
    bool TakesTapsWhileHeld(const Node& node) const;
    double Now(TimeKind kind) const { return kind == TimeKind::Game ? _time.GameTime() : _time.RealTime(); }

    static inline Engine* _current = nullptr;

    EngineConfig _config;
    Time _time;
    Input _input;
    Camera _camera;
    Vec2 _announcedScreen = Camera::ReferenceScreen;
    Event<> _screenChanged;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<SaveStore> _saveStore;
    std::unique_ptr<PreferenceStore> _prefsStore;
    std::unique_ptr<AudioOutput> _audio;
    std::unique_ptr<Haptics> _haptics;
    std::unique_ptr<LinkOpener> _links;
    std::unique_ptr<TextFiles> _textFiles;
    std::unique_ptr<ConsentService> _consent;
    std::unique_ptr<Network> _network;
    std::unique_ptr<DeviceClock> _clock;
    std::unique_ptr<AdsService> _ads;
    std::unique_ptr<KeptFile> _kept;
    std::vector<Weak<Node>> _covers;
    std::vector<Weak<Node>> _tappableWhileHeld;

    std::vector<std::string> _buildList;
    std::vector<SceneBuilder> _builders;
    std::unique_ptr<Scene> _persistentScene;
    std::unique_ptr<Scene> _activeScene;
    std::optional<int> _pendingScene;

    std::vector<DelayedCall> _delayedCalls;
    std::vector<PostedCall> _postedCalls;
    std::vector<std::unique_ptr<RunningRoutine>> _routines;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<Weak<Node>> _destroyQueue;
    std::vector<Weak<Behaviour>> _frameList;       // reused every frame while the structure stays
    std::vector<Weak<Behaviour>> _afterFrameList;  // the same, for OnAfterFrame
    std::uint64_t _frameListVersion = ~std::uint64_t{0};
    std::vector<Weak<Behaviour>> _pendingStart;  // created, OnFirstFrame still to come
    std::uint64_t _firstFramesVersion = ~std::uint64_t{0};  // the structure when they were last looked at
    int _routineDepth = 0;                       // > 0 while a routine step runs
    std::function<void(Engine&)> _presenter;
};

}  // namespace platform
