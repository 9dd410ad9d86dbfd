/*
 * Runs one tween from its settings to its last write. The manager calls Advance once per frame,
 * which adds up the elapsed time, calls Start when the delay is over, and then either writes the
 * value for the current progress or calls Finish. Values of every property travel as four floats:
 * Read and Write translate between them and the node or hooks, and At mixes _start and _span by a
 * weight per channel. Start must run before At or Finish, because it settles the start value and
 * the span.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Node.h"

namespace platform {
namespace {

// Frame steps add up with rounding; a moment counts as reached within this much (as in Engine).
constexpr double TimeEpsilon = 1e-7;

// Brings an angle difference into -180..180 by taking off whole turns: 370 becomes 10, 340 becomes
// -20 and -340 becomes 20. Exactly 180 and -180 stay as they are, so a half turn keeps its
// direction.
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    else if (d < -180) d += 360;
    return d;
}

}  // namespace

void TweenHandle::Kill() {
    if (Tween* tween = _tween.Get()) tween->Kill();
}

// A negative duration counts as 0, and _perSecond is then 0 too, which avoids a division by zero;
// Advance handles that case apart.
Tween::Tween(Node& target, Property property, Curve curve, Value end, double duration, long birthFrame)
    : _target(&target),
      _duration(std::max(0.0, duration)),
      _perSecond(_duration > 0 ? 1 / _duration : 0),
      _birthFrame(birthFrame),
      _property(property),
      _curve(curve),
      _end(end) {}

// Only marks the tween as ended. The object stays in the manager's list until a later sweep there,
// so a tween may be killed from within its own callback or while the list is being walked.
void Tween::Kill() {
    _running = false;
    MarkDead();
}

// Created on first use, so that plain tweens do not carry the hooks and the shake walk.
Tween::Extras& Tween::Extra() {
    if (!_extras) _extras = std::make_unique<Extras>();
    return *_extras;
}

Tween& Tween::SetDelay(double seconds) {
    _delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // Any negative count becomes -1, which means endless; 0 becomes 1, so there is always at least
    // one run.
    _loops = count < 0 ? -1 : std::max(1, count);
    _loopType = type;
    return *this;
}

Tween& Tween::SetTimeKind(TimeKind time) {
    _time = time;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    _onComplete = std::move(action);
    return *this;
}

Tween& Tween::From(float value) {
    Value v{};
    // Only the channels the property uses are filled; the rest stay 0.
    std::fill_n(v.begin(), Channels(), value);
    SetFrom(v);
    return *this;
}

Tween& Tween::From(Vec2 value) {
    if (Channels() != 2) Log::Error("Tween.From: a 2D value does not fit this tween's property");
    else SetFrom({value.x, value.y, 0, 0});
    return *this;
}

Tween& Tween::From(Vec3 value) {
    if (Channels() != 3) Log::Error("Tween.From: a 3D value does not fit this tween's property");
    else SetFrom({value.x, value.y, value.z, 0});
    return *this;
}

Tween& Tween::From(Color value) {
    if (Channels() != 4) Log::Error("Tween.From: a colour does not fit this tween's property");
    else SetFrom({value.r, value.g, value.b, value.a});
    return *this;
}

void Tween::SetFrom(const Value& value) {
    if (!_running) return;
    // Start keeps this value because of _hasFrom and measures the span from it, so a From value
    // has to be set before the tween starts.
    _start = value;
    _hasFrom = true;
    if (Node* node = _target.Get(); node && !node->IsDestroyPending()) Write(*node, _start);
}

void Tween::Advance(double delta) {
    if (!_running) return;
    Node* node = _target.Get();
    if (!node || node->IsDestroyPending()) {
        Kill();  // its node is gone: end without a word
        return;
    }
    _elapsed += delta;
    // Starting comes before the end check below, so a tween whose whole length fits into one long
    // frame still has its start value when Finish needs it.
    if (!_started) {
        if (_elapsed + TimeEpsilon < _delay) return;
        Start(*node);
    }
    double t = _elapsed - _delay;
    // A finite tween with duration 0 ends here in the frame it starts. With delay 0.2, duration
    // 0.5 and 3 loops the end is reached at 1.7 seconds elapsed.
    if (_loops > 0 && t + TimeEpsilon >= _duration * _loops) {
        Finish(*node);
        return;
    }
    // Stays 1 for an endless tween with duration 0, which therefore holds its full value.
    float progress = 1;
    if (_duration > 0) {
        // The loop number stays a double: after a very long frame (a device asleep for years) it
        // can be beyond any integer's range, and converting it would be undefined.
        const double loop = std::floor((t + TimeEpsilon) * _perSecond);
        // Clamped because the epsilon can already count the next loop while t is still a hair
        // short of it, which would give a value just below 0. Example for a yoyo with duration 0.5
        // at t = 0.7: loop is 1, local is 0.4, and going back makes the progress 0.6.
        double local = std::clamp((t - loop * _duration) * _perSecond, 0.0, 1.0);
        bool back = _loopType == LoopType::Yoyo && std::fmod(loop, 2.0) != 0;
        progress = static_cast<float>(back ? 1 - local : local);
    }
    Write(*node, At(progress));
}

void Tween::Start(Node& node) {
    _started = true;
    // Read only now, after the delay, so that changes made to the node meanwhile are taken into
    // account.
    if (!_hasFrom) _start = Read(node);
    if (_curve != Curve::Line) {
        _span = _end;  // the punch vector or the shake strength
        return;
    }
    for (std::size_t i = 0; i < _span.size(); ++i) _span[i] = _end[i] - _start[i];
    // From 350 to 10 the plain difference is -340, which wraps to 20. The angle then runs up
    // towards 370, and Finish writes the exact end value 10.
    if (_property == Property::LocalRotation && _rotateMode == RotateMode::ShortestWay)
        for (std::size_t i = 0; i < 3; ++i) _span[i] = WrapDegrees(_span[i]);
}

void Tween::Finish(Node& node) {
    // Ended before the callback runs, so that the callback already sees this tween as inactive.
    Kill();
    // Four yoyo loops finish back at the start value, three at the end value. Punches and shakes
    // swing around the start value and return to it.
    bool atEnd = _curve == Curve::Line && !(_loopType == LoopType::Yoyo && _loops % 2 == 0);
    Write(node, atEnd ? _end : _start);
    if (_onComplete) {
        // Moved into a local, so whatever the callback captured is released when this method
        // returns, not when the tween is freed.
        auto action = std::move(_onComplete);
        action();
    }
}

// With start 10, span 20 and weight 0.5 a channel gives 20. Both shake curves read the walk in
// _extras, so it must have been set when the tween was made.
Tween::Value Tween::At(float progress) const {
    Value weight{};  // how far each channel has gone along _span
    switch (_curve) {
        case Curve::Line: weight.fill(Evaluate(_ease, progress)); break;
        case Curve::Punch: weight.fill(PunchFactor(progress, _swings, _elasticity)); break;
        case Curve::Shake: {
            Vec2 w = _extras->walk.At(progress);
            weight = {w.x, w.y, 0, 0};
            break;
        }
        case Curve::ShakeAboutZ: weight = {0, 0, _extras->walk.AlongFirstAt(progress), 0}; break;
    }
    Value v;
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = _start[i] + _span[i] * weight[i];
    return v;
}

int Tween::Channels() const {
    switch (_property) {
        case Property::WorldPosition:
        case Property::LocalPosition:
        case Property::LocalScale:
        case Property::LocalRotation: return 3;
        case Property::AnchoredPosition: return 2;
        case Property::ColorHook: return 4;
        default: return 1;
    }
}

// Single-channel properties put their number in slot 0, even for a y axis, and Write takes it from
// there. Unused slots are 0.
Tween::Value Tween::Read(Node& node) const {
    auto three = [](Vec3 v) { return Value{v.x, v.y, v.z, 0}; };
    switch (_property) {
        case Property::WorldPosition: return three(node.WorldPosition());
        case Property::WorldY: return {node.WorldPosition().y};
        case Property::LocalPosition: return three(node.LocalPosition());
        case Property::LocalY: return {node.LocalPosition().y};
        case Property::AnchoredPosition: return {node.AnchoredPosition().x, node.AnchoredPosition().y};
        case Property::AnchoredY: return {node.AnchoredPosition().y};
        case Property::LocalScale: return three(node.LocalScale());
        case Property::ScaleX: return {node.LocalScale().x};
        case Property::ScaleY: return {node.LocalScale().y};
        case Property::LocalRotation: return three(node.LocalRotation());
        case Property::FloatHook: return {_extras->getFloat ? _extras->getFloat() : 0.0f};
        case Property::ColorHook: {
            Color c = _extras->getColor ? _extras->getColor() : Color{};
            return {c.r, c.g, c.b, c.a};
        }
    }
    return {};
}

void Tween::Write(Node& node, const Value& v) const {
    Vec3 three{v[0], v[1], v[2]};
    switch (_property) {
        case Property::WorldPosition: node.SetWorldPosition(three); break;
        case Property::WorldY: {
            // The position is read afresh on every write and only y is replaced, so x and z stay
            // free for other movers. The other single-axis cases work the same way.
            Vec3 p = node.WorldPosition();
            p.y = v[0];
            node.SetWorldPosition(p);
            break;
        }
        case Property::LocalPosition: node.SetLocalPosition(three); break;
        case Property::LocalY: {
            Vec3 p = node.LocalPosition();
            p.y = v[0];
            node.SetLocalPosition(p);
            break;
        }
        case Property::AnchoredPosition: node.SetAnchoredPosition({v[0], v[1]}); break;
        case Property::AnchoredY: node.SetAnchoredPosition({node.AnchoredPosition().x, v[0]}); break;
        case Property::LocalScale: node.SetLocalScale(three); break;
        case Property::ScaleX: {
            Vec3 s = node.LocalScale();
            s.x = v[0];
            node.SetLocalScale(s);
            break;
        }
        case Property::ScaleY: {
            Vec3 s = node.LocalScale();
            s.y = v[0];
            node.SetLocalScale(s);
            break;
        }
        case Property::LocalRotation: node.SetLocalRotation(three); break;
        case Property::FloatHook:
            if (_extras->setFloat) _extras->setFloat(v[0]);
            break;
        case Property::ColorHook:
            if (_extras->setColor) _extras->setColor({v[0], v[1], v[2], v[3]});
            break;
    }
}

}  // namespace platform
