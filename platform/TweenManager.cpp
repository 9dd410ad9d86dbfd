/*
 * Makes tweens, owns them and steps them once per frame. The public makers differ only in the
 * property, the curve and how the end value is packed; they all lead to Add, which appends to
 * _tweens, and some then fill in extra settings. Those settings are in time because a tween first
 * reads them in Advance. Ending a tween merely marks it, and Advance later removes marked tweens
 * from the list and frees them.
 */
#include "platform/TweenManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Node.h"

namespace platform {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

long TweenManager::CurrentFrame() const {
    // The engine whose frame is running is the current one (one engine runs at a time).
    if (Engine* engine = Engine::CurrentOrNull()) return engine->GetTime().FrameCount();
    // Without a current engine the manager's own count serves as the frame number. A tween made
    // between two calls of Advance carries the old count, so the next call, which counts up first,
    // steps it.
    return _advances;
}

Tween& TweenManager::Add(Node& node, Tween::Property property, Tween::Curve curve, Tween::Value end,
                         double duration) {
    // Each tween is allocated on its own, so references to it stay good when the vector grows.
    // Plain new is used because the constructor is private: this class is a friend of Tween,
    // std::make_unique is not. Appending also keeps creation order, which decides who writes last.
    _tweens.push_back(std::unique_ptr<Tween>(new Tween(node, property, curve, end, duration, CurrentFrame())));
    return *_tweens.back();
}

Tween& TweenManager::Move(Node& node, Vec3 worldEnd, double duration) {
    return Add(node, Tween::Property::WorldPosition, Tween::Curve::Line, {worldEnd.x, worldEnd.y, worldEnd.z}, duration);
}

Tween& TweenManager::MoveY(Node& node, float worldY, double duration) {
    // A single-axis end goes into slot 0, where Tween looks for it, whatever the axis; the
    // remaining slots are 0.
    return Add(node, Tween::Property::WorldY, Tween::Curve::Line, {worldY}, duration);
}

Tween& TweenManager::LocalMove(Node& node, Vec3 end, double duration) {
    return Add(node, Tween::Property::LocalPosition, Tween::Curve::Line, {end.x, end.y, end.z}, duration);
}

Tween& TweenManager::LocalMoveY(Node& node, float y, double duration) {
    return Add(node, Tween::Property::LocalY, Tween::Curve::Line, {y}, duration);
}

Tween& TweenManager::AnchoredMove(Node& node, Vec2 end, double duration) {
    return Add(node, Tween::Property::AnchoredPosition, Tween::Curve::Line, {end.x, end.y}, duration);
}

Tween& TweenManager::AnchoredMoveY(Node& node, float y, double duration) {
    return Add(node, Tween::Property::AnchoredY, Tween::Curve::Line, {y}, duration);
}

Tween& TweenManager::Scale(Node& node, Vec3 end, double duration) {
    return Add(node, Tween::Property::LocalScale, Tween::Curve::Line, {end.x, end.y, end.z}, duration);
}

Tween& TweenManager::Scale(Node& node, float end, double duration) { return Scale(node, Vec3::Uniform(end), duration); }

Tween& TweenManager::ScaleX(Node& node, float end, double duration) {
    return Add(node, Tween::Property::ScaleX, Tween::Curve::Line, {end}, duration);
}

Tween& TweenManager::ScaleY(Node& node, float end, double duration) {
    return Add(node, Tween::Property::ScaleY, Tween::Curve::Line, {end}, duration);
}

Tween& TweenManager::Rotate(Node& node, Vec3 end, double duration, RotateMode mode) {
    Tween& tween = Add(node, Tween::Property::LocalRotation, Tween::Curve::Line, {end.x, end.y, end.z}, duration);
    // Set after creation, since the mode is looked at only when the tween starts and computes its
    // span.
    tween._rotateMode = mode;
    return tween;
}

// The getter is asked once, when the tween starts, and not at all if From gave a start value. The
// setter runs on every write, including the immediate one made by From. The node supplies no value
// here, but its destruction still ends the tween, so hooks may rely on things that live as long as
// the node.
Tween& TweenManager::Float(Node& node, std::function<float()> get, std::function<void(float)> set, float end,
                           double duration) {
    Tween& tween = Add(node, Tween::Property::FloatHook, Tween::Curve::Line, {end}, duration);
    tween.Extra().getFloat = std::move(get);
    tween.Extra().setFloat = std::move(set);
    return tween;
}

Tween& TweenManager::ColorTo(Node& node, std::function<Color()> get, std::function<void(Color)> set, Color end,
                             double duration) {
    Tween& tween = Add(node, Tween::Property::ColorHook, Tween::Curve::Line, {end.r, end.g, end.b, end.a}, duration);
    tween.Extra().getColor = std::move(get);
    tween.Extra().setColor = std::move(set);
    return tween;
}

Tween& TweenManager::AddPunch(Node& node, Tween::Property property, Vec3 punch, double duration, int vibrato,
                              float elasticity) {
    // The punch vector takes the place of the end value: Tween uses it as the span, scales it by
    // the punch factor and adds it to the start value.
    Tween& tween = Add(node, property, Tween::Curve::Punch, {punch.x, punch.y, punch.z}, duration);
    tween._swings = PunchSwings(duration, vibrato);
    tween._elasticity = elasticity;
    return tween;
}

Tween& TweenManager::PunchPosition(Node& node, Vec3 punch, double duration, int vibrato, float elasticity) {
    return AddPunch(node, Tween::Property::LocalPosition, punch, duration, vibrato, elasticity);
}

Tween& TweenManager::PunchScale(Node& node, Vec3 punch, double duration, int vibrato, float elasticity) {
    return AddPunch(node, Tween::Property::LocalScale, punch, duration, vibrato, elasticity);
}

Tween& TweenManager::PunchRotation(Node& node, Vec3 punch, double duration, int vibrato, float elasticity) {
    return AddPunch(node, Tween::Property::LocalRotation, punch, duration, vibrato, elasticity);
}

Tween& TweenManager::AddShake(Node& node, Tween::Property property, Tween::Curve curve, Vec3 strength,
                              double duration, int vibrato, float randomness, bool fadeOut) {
    Tween& tween = Add(node, property, curve, {strength.x, strength.y, strength.z}, duration);
    // The walk is made once here from the duration and settings, and Tween::At then looks up a
    // point on it for each frame's progress.
    tween.Extra().walk = ShakeWalk(duration, vibrato, randomness, fadeOut);
    return tween;
}

Tween& TweenManager::ShakePosition(Node& node, double duration, Vec3 strength, int vibrato, float randomness,
                                   bool fadeOut) {
    return AddShake(node, Tween::Property::LocalPosition, Tween::Curve::Shake, strength, duration, vibrato,
                    randomness, fadeOut);
}

Tween& TweenManager::ShakeScale(Node& node, double duration, Vec3 strength, int vibrato, float randomness,
                                bool fadeOut) {
    return AddShake(node, Tween::Property::LocalScale, Tween::Curve::Shake, strength, duration, vibrato, randomness,
                    fadeOut);
}

Tween& TweenManager::ShakeRotation(Node& node, double duration, float strength, int vibrato, float randomness,
                                   bool fadeOut) {
    // The strength sits in the z slot because the ShakeAboutZ curve gives weight to that channel
    // alone, so x and y keep their start angles.
    return AddShake(node, Tween::Property::LocalRotation, Tween::Curve::ShakeAboutZ, {0, 0, strength}, duration,
                    vibrato, randomness, fadeOut);
}

// Kills without removing, so the list keeps its size and order and this may be called from a
// callback while Advance is walking it. No completion callbacks run.
void TweenManager::Kill(Node& node) {
    for (auto& tween : _tweens)
        if (tween->_target == &node) tween->Kill();
}

void TweenManager::Advance(double gameDelta, double realDelta) {
    // Counted up before CurrentFrame is asked, because that may return this very count.
    ++_advances;
    long frame = CurrentFrame();
    // Tweens made inside this loop are appended and wait for the next frame; index, not iterators,
    // since a callback may grow the list.
    std::size_t count = _tweens.size();
    bool anyEnded = false;
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives a callback that adds tweens, since growing the vector moves the
        // pointers and not the tweens.
        Tween& tween = *_tweens[i];
        if (!tween._running) {
            anyEnded = true;
            continue;
        }
        // Its time has to count from this frame's game time, so this frame's step, which lies
        // before its creation, must not be added.
        if (tween._birthFrame == frame) continue;  // made earlier in this frame
        tween.Advance(tween._time == TimeKind::Game ? gameDelta : realDelta);
        anyEnded = anyEnded || !tween._running;
    }
    if (!anyEnded) return;  // tweens killed during the loop are freed next frame
    // Ended tweens leave the list before they are freed, so that whatever their callbacks held
    // may safely reach the manager while it goes.
    std::size_t kept = 0;
    // Closes the gaps in one pass and keeps the order of the survivors. With A and C ended in A,
    // B, C, D, B moves to slot 0 and D to slot 1, kept is 2, and the resize drops the two emptied
    // slots. The pass covers the whole list, so tweens appended by callbacks are kept as well. The
    // check against i avoids moving a pointer onto itself.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (!_tweens[i]->_running) _ended.push_back(std::move(_tweens[i]));
        else if (kept++ != i) _tweens[kept - 1] = std::move(_tweens[i]);
    }
    _tweens.resize(kept);
    // Destroys the tweens and their callbacks; by now _tweens is complete again, so a destructor
    // that adds or kills tweens finds it in order.
    _ended.clear();
}

// Counts by flag and not by list size, because killed tweens stay in the list until a sweep.
// Tweens still waiting out their delay count as running.
std::size_t TweenManager::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const std::unique_ptr<Tween>& t) { return t->_running; }));
}

}  // namespace platform
