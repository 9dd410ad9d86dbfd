/*
 * Drives the game one frame at a time and owns the scenes and services it runs on. Scene nodes
 * belong to their scene, while the queues and lists here hold them and their behaviours as weak
 * references, so a callback may destroy things that are still listed. Behaviours pass through
 * OnCreated, OnEnabled, OnFirstFrame, the per-frame hooks, OnDisabled and OnDestroyed, and flags
 * on the behaviour keep a stage from running twice. Requests made during a frame (destroys, scene
 * loads, delayed calls, routines) are queued, and Step works them off at fixed places. The
 * structure version shared with Node tells when cached behaviour lists must be rebuilt.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/AudioOutput.h"
#include "platform/Behaviour.h"
#include "platform/ConsentService.h"
#include "platform/DeviceClock.h"
#include "platform/Haptics.h"
#include "platform/KeptFile.h"
#include "platform/LinkOpener.h"
#include "platform/LocalConsentService.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"
#include "platform/Template.h"
#include "platform/TextFiles.h"
#include "platform/TweenManager.h"
#include "platform/ui/PanelGroup.h"

namespace platform {
namespace {

// Frame times add up in steps of 1/fps; a wait is due when its end is reached up to rounding.
constexpr double kTimeEpsilon = 1e-7;

// Visits a node before its children. Without includeInactive, a node that is switched off hides
// its whole subtree, so testing each node's own switch is enough; the ancestors of the starting
// node are not looked at.
template <typename F>
void VisitPreOrder(Node& node, bool includeInactive, const F& visit) {
    if (!includeInactive && !node.ActiveSelf()) return;
    visit(node);
    // Index loop: a visit may add children.
    for (std::size_t i = 0; i < node.Children().size(); ++i) VisitPreOrder(*node.Children()[i], includeInactive, visit);
}

}  // namespace

Engine::Engine(EngineConfig config)
    : _config(std::move(config)),
      _tweens(std::make_unique<TweenManager>()),
      _saveStore(std::make_unique<SaveStore>(_config.dataFolder)),
      _prefsStore(std::make_unique<PreferenceStore>(_config.prefsFolder)),
      _audio(std::make_unique<AudioOutput>()),
      _haptics(std::make_unique<Haptics>()),
      _links(std::make_unique<LinkOpener>()),
      _textFiles(std::make_unique<TextFiles>(_config.dataFolder)),
      _network(std::make_unique<Network>()),
      _clock(std::make_unique<DeviceClock>()),
      _kept(std::make_unique<KeptFile>()) {
    // The two stores save together, and a save a stop interrupted is finished before anything reads.
    _prefsStore->UseJournal(_saveStore->Journal());
    _saveStore->Journal().Recover();
    // A write group the disk refused (full) took the stores back to the progress before it: the
    // scene starts again from that progress, as every scene is built from saved progress, so
    // nothing in memory saves the refused state back later.
    _saveStore->SetReverted([this] {
        // Only records a request, so it may come in the middle of a frame: the running scene stays
        // until Step switches at the frame's end. Before the first scene there is nothing to
        // rebuild.
        if (Scene* scene = ActiveScene()) LoadScene(std::string(scene->Name()));
    });
    // Position -1 lies outside the build list. This scene never goes through SwitchScene, so it is
    // marked live by hand here.
    _persistentScene = std::make_unique<Scene>(*this, "Persistent", -1);
    _persistentScene->_live = true;
    _consent = std::make_unique<LocalConsentService>(*this);
    _current = this;
    _ads = std::make_unique<LocalAdsService>(*this);
}

Engine::~Engine() {
    // Everything leaves through the normal destroy path, so OnDisabled/OnDestroyed run.
    if (_activeScene) {
        // Destroy only marks and queues, so the list of roots does not change under this loop;
        // ProcessDestroys below does the detaching.
        for (auto& root : _activeScene->Roots()) Destroy(root.get());
    }
    for (auto& root : _persistentScene->Roots()) Destroy(root.get());
    ProcessDestroys();
    // Cleared after the destroy hooks have run, so calls or routines those hooks started go too,
    // before the services and scenes they may refer to.
    _routines.clear();
    _delayedCalls.clear();
    _postedCalls.clear();
    _consent.reset();
    _ads.reset();
    _tweens.reset();
    _activeScene.reset();
    _persistentScene.reset();
    // A second engine built later has taken over the current pointer; it is cleared only while it
    // still names this one.
    if (_current == this) _current = nullptr;
}

Engine* Engine::CurrentOrNull() { return _current; }

// --- Scenes -------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // A scene's name and its builder share one position in the two lists, and that position is its
    // build index; the lists must grow together.
    _buildList.push_back(std::move(name));
    _builders.push_back(std::move(builder));
}

// Loading is a request: a later one made before the switch replaces it. When a name was registered
// twice, the first entry is found. An unknown name leaves an earlier request standing.
bool Engine::LoadScene(std::string_view name) {
    auto it = std::find(_buildList.begin(), _buildList.end(), name);
    if (it == _buildList.end()) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    _pendingScene = static_cast<int>(it - _buildList.begin());
    return true;
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Log::Error("Scene position " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    _pendingScene = buildIndex;
    return true;
}

// Frees the active scene's nodes inside this call, so a caller must not touch them afterwards. It
// also works while a cover holds the game, unlike a requested load.
bool Engine::LoadSceneNow(std::string_view name) {
    if (!LoadScene(name)) return false;
    int index = *_pendingScene;
    // Taken back out, or the next Step that is not held would load the same scene again.
    _pendingScene.reset();
    SwitchScene(index);
    return true;
}

// The persistent scene comes first. Visiting order decides ties in HitTest, so at equal sorting
// order a node of the active scene lies above a persistent one.
std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> scenes{_persistentScene.get()};
    if (_activeScene) scenes.push_back(_activeScene.get());
    return scenes;
}

// Moves the whole tree that contains the node, since a scene hands over roots only; the siblings
// and parents of the node become persistent with it.
void Engine::MarkPersistent(Node& node) {
    Node* root = &node;
    while (root->Parent()) root = root->Parent();
    if (root->GetScene() == _persistentScene.get()) return;
    std::unique_ptr<Node> owned = root->GetScene()->ReleaseRoot(root);
    _persistentScene->AdoptRoot(std::move(owned));
}

void Engine::SwitchScene(int buildIndex) {
    if (_activeScene) {
        for (auto& root : _activeScene->Roots()) Destroy(root.get());
        // The old scene's OnDisabled and OnDestroyed run here, before its Scene object is freed
        // and before the next scene's builder starts.
        ProcessDestroys();
        _activeScene.reset();
    }
    _activeScene = std::make_unique<Scene>(*this, _buildList[buildIndex], buildIndex);
    // A scene registered with an empty builder simply starts without nodes.
    if (_builders[buildIndex]) _builders[buildIndex](*_activeScene);
    _activeScene->_live = true;
    // Weak copies, because an OnCreated below may destroy a root or move it to the persistent
    // scene, which changes the list of roots.
    std::vector<Weak<Node>> roots;
    for (auto& root : _activeScene->Roots()) roots.emplace_back(root.get());
    // Every root is made live before the first OnCreated, so a behaviour that looks up nodes in
    // another root finds them live already.
    for (auto& root : roots)
        if (root) root->SetLiveRecursive(true);
    for (auto& root : roots)
        if (root) CallCreated(*root);
}

// --- Objects ------------------------------------------------------------------------------------

Node* Engine::Instantiate(const Template& source, Node* parent, std::optional<Vec3> worldPosition,
                          std::optional<Vec3> worldRotation) {
    Node* node;
    if (parent) {
        node = parent->CreateChild(source.Name());
    } else {
        // Without a parent the new node becomes a root of the active scene, or of the persistent
        // one before any scene is loaded.
        Scene* scene = _activeScene ? _activeScene.get() : _persistentScene.get();
        node = scene->CreateRoot(source.Name());
    }
    // Kept out of life while the template fills it in and the position and rotation are set, so
    // OnCreated first sees the finished object at its final place.
    node->SetLiveRecursive(false);
    source.Build(*node);
    if (worldPosition) node->SetWorldPosition(*worldPosition);
    if (worldRotation) node->SetWorldRotation(*worldRotation);
    BringToLife(*node);
    return node;
}

void Engine::BringToLife(Node& root) {
    root.SetLiveRecursive(true);
    CallCreated(root);
}

void Engine::CallCreated(Node& root) {
    Weak<Node> guard(&root);
    // Inactive nodes are included: their behaviours get OnCreated now, while OnEnabled and
    // OnFirstFrame wait for activation.
    VisitPreOrder(root, true, [this](Node& node) {
        std::vector<Weak<Behaviour>> behaviours;
        for (auto& b : node.Behaviours()) behaviours.emplace_back(b.get());
        for (auto& weak : behaviours) {
            Behaviour* b = weak.Get();
            if (!b || b->_created) continue;
            BehaviourJoined(*b);
        }
    });
}

void Engine::BehaviourJoined(Behaviour& b) {
    if (b._created || b._node->IsDestroyPending()) return;
    // Set before the hook runs, so an OnCreated that leads back here cannot create the behaviour a
    // second time.
    b._created = true;
    _pendingStart.emplace_back(&b);
    Weak<Behaviour> weak(&b);
    b.OnCreated();
    // OnCreated may have destroyed the behaviour, switched it off, or toggled its node so that
    // ActivationChanged already ran OnEnabled; each case is ruled out here.
    if (weak && b.IsActiveAndEnabled() && !b._inEnabledState) {
        b._inEnabledState = true;
        b.OnEnabled();
    }
}

void Engine::ActivationChanged(Node& node, bool nowActive) {
    std::vector<Weak<Behaviour>> affected;
    // Switching on skips branches whose own switch is still off, as they stay inactive. Switching
    // off visits everything, and _inEnabledState picks out those that were enabled.
    VisitPreOrder(node, !nowActive, [&](Node& n) {
        for (auto& b : n.Behaviours()) affected.emplace_back(b.get());
    });
    for (auto& weak : affected) {
        Behaviour* b = weak.Get();
        if (!b || !b->_created) continue;
        // The state is read again for each behaviour, since a hook called earlier in this loop may
        // have switched the node back or destroyed it.
        if (nowActive && b->IsActiveAndEnabled() && !b->_inEnabledState) {
            b->_inEnabledState = true;
            b->OnEnabled();
        } else if (!nowActive && b->_inEnabledState) {
            b->_inEnabledState = false;
            b->OnDisabled();
        }
    }
}

// Marks the whole subtree at once, so taps, calls and frame lists pass it over, but hooks and
// freeing wait for ProcessDestroys. With a delay nothing is marked until it is due: 2 seconds
// asked for at game time 10 fall due at 12. A repeated call on a marked node does nothing.
void Engine::Destroy(Node* node, double delay) {
    if (!node || node->IsDestroyPending()) return;
    if (delay > 0) {
        _delayedDestroys.push_back({node, _time.GameTime() + delay});
        return;
    }
    node->ForEachInSubtree([](Node& n) { n.MarkDestroyPending(); });
    _destroyQueue.emplace_back(node);
}

void Engine::ProcessDestroys() {
    for (auto& pending : _delayedDestroys) {
        if (pending.node && _time.GameTime() + kTimeEpsilon >= pending.due) {
            Destroy(pending.node.Get());
            // Emptied so that the sweep below drops the entry, together with those whose node went
            // away earlier by another route.
            pending.node.Reset();
        }
    }
    std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.node; });
    // OnDestroyed may destroy more; keep going until nothing is left.
    while (!_destroyQueue.empty()) {
        // The queue is swapped out first, because OnDestroyed may push to _destroyQueue while this
        // batch is being walked.
        auto queue = std::exchange(_destroyQueue, {});
        for (auto& weak : queue)
            if (Node* node = weak.Get()) DestroyNow(*node);
    }
}

void Engine::DestroyNow(Node& node) {
    std::vector<Weak<Behaviour>> behaviours;
    node.ForEachInSubtree([&](Node& n) {
        for (auto& b : n.Behaviours()) behaviours.emplace_back(b.get());
    });
    // All of the subtree's OnDisabled calls come before the first OnDestroyed, and the nodes stay
    // attached through both, so a hook can still reach its neighbours. A behaviour that never got
    // OnCreated gets no OnDestroyed.
    for (auto& weak : behaviours) {
        Behaviour* b = weak.Get();
        if (b && b->_inEnabledState) {
            b->_inEnabledState = false;
            b->OnDisabled();
        }
    }
    for (auto& weak : behaviours) {
        Behaviour* b = weak.Get();
        if (b && b->_created) b->OnDestroyed();
    }
    Weak<Node> guard(&node);
    if (guard) node.DetachFromOwner();  // the returned owner frees the subtree here
}

// --- Frame loop ---------------------------------------------------------------------------------

void Engine::CollectBehaviours() {
    if (_frameListVersion == Node::StructureVersion()) return;  // nothing changed: the lists hold
    _frameList.clear();
    _afterFrameList.clear();
    for (Scene* scene : {_persistentScene.get(), _activeScene.get()}) {
        if (!scene) continue;
        for (std::size_t i = 0; i < scene->Roots().size(); ++i) {
            VisitPreOrder(*scene->Roots()[i], false, [&](Node& node) {
                if (node.IsDestroyPending()) return;
                for (auto& b : node.Behaviours()) {
                    // Unstarted behaviours stay out, so OnFrame never comes before OnFirstFrame.
                    // The cached lists are right only if starting and enabling raise the structure
                    // version.
                    if (!b->_started || !b->_enabled) continue;
                    if (b->_frameHooks & Behaviour::HasOnFrame) _frameList.emplace_back(b.get());
                    if (b->_frameHooks & Behaviour::HasOnAfterFrame) _afterFrameList.emplace_back(b.get());
                }
            });
        }
    }
    _frameListVersion = Node::StructureVersion();
}

void Engine::ForEachNode(const std::function<void(Node&)>& visit, bool includeInactive) const {
    for (Scene* scene : LoadedScenes())
        for (std::size_t i = 0; i < scene->Roots().size(); ++i) VisitPreOrder(*scene->Roots()[i], includeInactive, visit);
}

void Engine::RunFirstFrames() {
    // Behaviours that wait for activation can start only after a change of the structure (an
    // activation, an enabling, a new behaviour): while it stays, they all wait on.
    if (_pendingStart.empty() || _firstFramesVersion == Node::StructureVersion()) return;
    // Swapped out, since OnFirstFrame may create behaviours that are appended to _pendingStart
    // during the loop.
    auto pending = std::exchange(_pendingStart, {});
    std::vector<Weak<Behaviour>> waiting;
    for (auto& weak : pending) {
        Behaviour* b = weak.Get();
        if (!b || b->_started || b->_node->IsDestroyPending()) continue;
        if (!b->IsActiveAndEnabled()) {
            waiting.push_back(weak);  // starts once it becomes active
            continue;
        }
        b->_started = true;
        // Starting changes who belongs in the frame lists, so the version is raised and
        // CollectBehaviours rebuilds them for this same frame's OnFrame.
        Node::StructureChanged();
        b->OnFirstFrame();
    }
    // Behaviours created during these calls were appended to _pendingStart; they start next frame,
    // whatever changes until then.
    const bool createdNow = !_pendingStart.empty();
    waiting.insert(waiting.end(), _pendingStart.begin(), _pendingStart.end());
    _pendingStart = std::move(waiting);
    // The all-ones value stands for no real version, so the early return above is not taken next
    // frame and the newly created behaviours get their turn.
    _firstFramesVersion = createdNow ? ~std::uint64_t{0} : Node::StructureVersion();
}

// Whether the game is held is settled once, after the ads update, and kept for the whole frame: a
// cover opened by a tap stops the game from the next frame on. Held frames still run the device
// clock, taps on covers, posted calls, destroys and the presenter.
void Engine::Step(double realDelta) {
    if (_camera.ScreenSize() != _announcedScreen) {
        _announcedScreen = _camera.ScreenSize();
        _screenChanged.Raise();
    }
    _time.BeginFrame(realDelta, GameHeld());
    _clock->Pass(realDelta);
    _ads->Update(realDelta);
    // A cover that opened or closed just now decides this frame.
    bool held = GameHeld();
    if (!held) RunFirstFrames();

    bool pressTakenAbove = false;
    for (auto& tap : _input.BeginFrame()) {
        // A tap with a screen point is tested against the nodes as they are now; a tap without one
        // names its node directly, and is dropped if that node is gone.
        Node* hit = tap.screenPoint ? HitTest(*tap.screenPoint) : tap.hit.Get();
        const bool overGame = hit && TakesTapsWhileHeld(*hit);
        pressTakenAbove = pressTakenAbove || overGame;
        if (hit && (!held || overGame)) DeliverTap(*hit);
    }
    // Done before OnFrame, so a press that landed on a cover or panel is taken before behaviours
    // run for this frame.
    if (pressTakenAbove) _input.TakePointerPress();

    if (!held) CallEveryFrame(_frameList, &Behaviour::OnFrame);
    // The services answer whatever covers the game: a consent form answered over an ad reports
    // its dismissal, and the next form loads, while the ad still holds the game.
    RunPostedCalls(held);
    if (!held) {
        RunDelayedCallsAndRoutines();
        _tweens->Advance(_time.DeltaTime(), _time.UnscaledDeltaTime());
        CallEveryFrame(_afterFrameList, &Behaviour::OnAfterFrame);
    }

    ProcessDestroys();
    // Switching comes after the frame's callbacks and destroys, so no behaviour loses its scene
    // while its own hook runs. A request made under a cover waits until the game is free. The new
    // scene is presented this frame and gets its first OnFirstFrame in the next.
    if (_pendingScene && !held) {
        int index = *_pendingScene;
        _pendingScene.reset();
        SwitchScene(index);
    }
    if (_presenter) _presenter(*this);
}

void Engine::CallEveryFrame(std::vector<Weak<Behaviour>>& list, void (Behaviour::*callback)()) {
    // The list is brought up to date only here, before the loop; behaviours started or enabled
    // during the pass are not added to it until the next collection.
    CollectBehaviours();
    // While nothing changes the structure, every behaviour of the list is still started, enabled
    // and active, and the check can be skipped; once something changes, each is checked.
    std::uint64_t listVersion = Node::StructureVersion();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i].Get();
        if (!b) continue;
        if (Node::StructureVersion() != listVersion && !b->IsActiveAndEnabled()) continue;
        (b->*callback)();
    }
}

void Engine::StepFrames(int frames, double realDelta) {
    for (int i = 0; i < frames; ++i) Step(realDelta);
}

// --- Delayed calls and routines -----------------------------------------------------------------

void Engine::Invoke(Behaviour& owner, double delay, std::function<void()> action, TimeKind time) {
    // The due time is counted on the clock the caller chose. A call added by another delayed call
    // waits for the next frame at least, even with delay 0.
    _delayedCalls.push_back({&owner, Now(time) + delay, time, std::move(action)});
}

void Engine::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) return;
    auto running = std::make_unique<RunningRoutine>();
    running->owner = &owner;
    running->routine = std::move(routine);
    ++_routineDepth;
    // The routine runs up to its first wait inside this call; one that never waits is finished
    // here and never stored.
    running->routine.Resume();
    --_routineDepth;
    if (running->routine.Done()) return;
    ScheduleWake(*running);
    _routines.push_back(std::move(running));
}

void Engine::StopRoutines(Behaviour& owner) {
    // Entries are only emptied, not erased, because a routine may call this while
    // RunDelayedCallsAndRoutines is walking the same list by index.
    for (auto& r : _routines)
        if (r->owner == &owner) r->owner.Reset();  // dropped at the next routine step
}

void Engine::ScheduleWake(RunningRoutine& running) {
    const RoutineWait& wait = running.routine.CurrentWait();
    running.time = wait.time;
    if (wait.kind == RoutineWait::Kind::Seconds) {
        running.wakeAt = Now(wait.time) + wait.seconds;
        // Frame 0 marks a wait by time. A wait by frame never yields 0, as it is the current count
        // plus one: begun in frame 40, it wakes in 41.
        running.wakeFrame = 0;
    } else {
        running.wakeAt = 0;
        running.wakeFrame = _time.FrameCount() + 1;
    }
}

// Unlike Invoke, this has no owner that could cancel the call, so whatever the action captures
// must still be valid when it runs.
void Engine::Post(double delay, std::function<void()> action, TimeKind time) {
    _postedCalls.push_back({Now(time) + delay, time, std::move(action)});
}

void Engine::RunPostedCalls(bool held) {
    // The count is fixed beforehand: if the first of three calls posts a fourth, that one waits
    // for the next frame.
    std::size_t count = _postedCalls.size();
    for (std::size_t i = 0; i < count; ++i) {
        PostedCall& call = _postedCalls[i];
        if (!call.action || (held && call.time == TimeKind::Game) || Now(call.time) + kTimeEpsilon < call.due)
            continue;
        // Moved out before it runs, because posting may move the list's storage and the action
        // with it. The emptied entry is how the sweep knows it is done.
        auto action = std::move(call.action);
        call.action = nullptr;
        action();  // may post more: `call` is not touched again
    }
    std::erase_if(_postedCalls, [](const PostedCall& c) { return !c.action; });
}

void Engine::RunDelayedCallsAndRoutines() {
    std::size_t callCount = _delayedCalls.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        DelayedCall& call = _delayedCalls[i];
        Behaviour* owner = call.owner.Get();
        // Calls of a destroyed owner are dropped without running. An owner that is merely inactive
        // or disabled still gets its calls.
        if (!owner || owner->_node->IsDestroyPending()) {
            call.owner.Reset();
            continue;
        }
        // At 60 frames a second a wait of 0.5 s takes 30 frames; should rounding leave the sum at
        // 0.49999999, the tolerance still lets it run in the 30th frame, not the 31st.
        if (Now(call.time) + kTimeEpsilon < call.due) continue;
        auto action = std::move(call.action);
        call.owner.Reset();
        action();  // may add calls: _delayedCalls may move, so `call` is not touched again
    }
    std::erase_if(_delayedCalls, [](const DelayedCall& c) { return !c.owner; });

    std::size_t routineCount = _routines.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        // The reference stays good while Resume starts further routines: the list may move its
        // pointers, but each RunningRoutine stays where it was allocated.
        RunningRoutine& running = *_routines[i];
        Behaviour* owner = running.owner.Get();
        if (!owner || owner->_node->IsDestroyPending()) {
            running.owner.Reset();
            continue;
        }
        // A wait by frame begun earlier this frame is not due yet, while a wait of 0 seconds begun
        // in OnFrame is already due here.
        bool due = running.wakeFrame ? _time.FrameCount() >= running.wakeFrame
                                     : Now(running.time) + kTimeEpsilon >= running.wakeAt;
        if (!due) continue;
        ++_routineDepth;
        running.routine.Resume();
        --_routineDepth;
        if (running.routine.Done()) running.owner.Reset();
        else ScheduleWake(running);
    }
    std::erase_if(_routines, [](const std::unique_ptr<RunningRoutine>& r) { return !r->owner; });
}

// --- Taps ---------------------------------------------------------------------------------------

Node* Engine::HitTest(Vec2 screenPoint) const {
    std::vector<Node*> overlay, world;
    ForEachNode(
        [&](Node& node) {
            if (!node.CatchesTaps() || node.IsDestroyPending() || !PanelGroup::LetsTapsHit(node)) return;
            (node.Layer() == DrawLayer::Overlay ? overlay : world).push_back(&node);
        },
        false);
    auto byOrder = [](const Node* a, const Node* b) { return a->EffectiveSortingOrder() < b->EffectiveSortingOrder(); };
    // The sort is stable and the lists are searched from the back, so the highest order is tried
    // first, and among equals the node visited last.
    std::stable_sort(overlay.begin(), overlay.end(), byOrder);
    std::stable_sort(world.begin(), world.end(), byOrder);
    Vec3 worldPoint = _camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    auto inside = [](const Node& node, Vec3 point) {
        Affine2D m = node.WorldMatrix();
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;  // squeezed to nothing: hidden
        // The point is taken into the node's own space, so rotation and scale are allowed for. The
        // box is centred on the origin with its edges included: at size 100 x 40, (50, -20) hits
        // and (51, 0) misses.
        Vec3 local = m.ApplyInverse(point);
        return std::fabs(local.x) <= node.Size().x / 2 && std::fabs(local.y) <= node.Size().y / 2;
    };
    for (auto it = overlay.rbegin(); it != overlay.rend(); ++it)
        if (inside(**it, {screenPoint.x, screenPoint.y, 0})) return *it;
    for (auto it = world.rbegin(); it != world.rend(); ++it)
        if (inside(**it, worldPoint)) return *it;
    return nullptr;
}

// Climbs from the hit node to the nearest one with an active behaviour that handles taps, and
// stops there: its parents get nothing. A label inside a button thus passes the tap to the button,
// whose OnTap still receives the label as the node hit.
void Engine::DeliverTap(Node& hit) {
    Weak<Node> hitGuard(&hit);
    for (Node* node = &hit; node; node = node->Parent()) {
        // Collected before any OnTap runs, as a handler may add or remove behaviours, or free the
        // hit node, which ends the delivery.
        std::vector<Weak<Behaviour>> handlers;
        for (auto& b : node->Behaviours())
            if (b->HandlesTaps() && b->IsActiveAndEnabled()) handlers.emplace_back(b.get());
        if (handlers.empty()) continue;
        for (auto& weak : handlers)
            if (Behaviour* b = weak.Get(); b && hitGuard) b->OnTap(hit);
        return;
    }
}

// --- Covers -------------------------------------------------------------------------------------

void Engine::HoldGameUnder(Node& cover) {
    std::erase_if(_covers, [](const Weak<Node>& c) { return !c; });
    _covers.emplace_back(&cover);
}

bool Engine::GameHeld() const {
    for (const Weak<Node>& cover : _covers)
        if (Node* node = cover.Get(); node && !node->IsDestroyPending() && node->ActiveInHierarchy()) return true;
    return false;
}

// The panel does not hold the game itself; it and its descendants just go on getting taps while a
// cover does.
void Engine::TakeTapsWhileHeld(Node& panel) {
    std::erase_if(_tappableWhileHeld, [](const Weak<Node>& p) { return !p; });
    _tappableWhileHeld.emplace_back(&panel);
}

bool Engine::TakesTapsWhileHeld(const Node& node) const {
    auto within = [&node](const std::vector<Weak<Node>>& tops) {
        for (const Weak<Node>& top : tops)
            if (Node* t = top.Get(); t && !t->IsDestroyPending() && (&node == t || node.IsDescendantOf(t))) return true;
        return false;
    };
    // Covers take taps as well, or the button that closes one could not be pressed.
    return within(_covers) || within(_tappableWhileHeld);
}

// --- Services -----------------------------------------------------------------------------------

void Engine::SetAudio(std::unique_ptr<AudioOutput> audio) { _audio = std::move(audio); }
// These setters take ownership and free the former service at once, so no pointer or reference to
// it may be used afterwards.
void Engine::SetHaptics(std::unique_ptr<Haptics> haptics) { _haptics = std::move(haptics); }
void Engine::SetLinks(std::unique_ptr<LinkOpener> links) { _links = std::move(links); }
// The time passed and any setting forward belong to the clock object, so the new clock goes on
// from its own start, not from the old reading.
void Engine::SetClock(std::unique_ptr<DeviceClock> clock) { _clock = std::move(clock); }
void Engine::SetConsent(std::unique_ptr<ConsentService> consent) { _consent = std::move(consent); }
void Engine::SetKept(std::unique_ptr<KeptFile> kept) { _kept = std::move(kept); }

}  // namespace platform
