#pragma once
// A tween: the animation of one property of one node to an end value over a duration, made by the
// TweenManager (engine.Tweens()) and run by it once per frame. It holds its node as a Weak: when
// the node is destroyed (or its destroy is pending) the tween ends silently, without its
// completion callback.
//
//   Tween& t = engine.Tweens().Scale(node, Vec3::One(), 0.3);
//   t.SetDelay(0.2).SetEase(Ease::InOutBack).OnComplete([] { ... });
//   TweenHandle keep = t.Handle();   // may be kept across frames; the Tween& may not
//
// The reference the manager returns is good until the manager's next Advance (the next frame's
// tween step). Settings are meant to be made right after creation, before that Advance.
//
// Timing (every duration and delay in seconds of the tween's clock: game time, scaled by the time
// scale, unless SetTimeKind(TimeKind::Real)). A tween made during frame F, whose game time is t0,
// first advances in frame F+1 by that frame's step, so its time counts from t0 exactly like a wait
// of a routine started in frame F. With delay s, duration d and n loops:
//   - until t0 + s it leaves the value alone (a From value, written at once, shows meanwhile);
//   - in the first frame whose time reaches t0 + s it reads its start value (unless From gave
//     one) and starts: the time beyond t0 + s already counts;
//   - in the first frame whose time reaches t0 + s + n d it writes its final value exactly (the
//     end value, or the start value after an even number of yoyo loops; punches and shakes the
//     start value), ends and runs its completion callback in that same frame;
//   - between, the value is start + (end - start) x ease(progress through the current loop).
// "Reaches" allows 1e-7 s for the rounding of summed frame steps. The delay comes once, before
// the first loop; a yoyo loop going back plays the eased curve backwards.
//
// A tween runs on while its node is inactive. Two tweens of the same property of one node do not
// know of each other: each writes every frame, and the later made one writes last.
//
// Ease: DefaultEase (OutQuad) unless SetEase says otherwise. Punches and shakes follow their own
// curve (platform/Punch.h) and ignore the ease.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Punch.h"
#include "platform/Routine.h"
#include "platform/Weak.h"

namespace platform {

class Node;
class Tween;
class TweenManager;

enum class LoopType : std::uint8_t {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate: start to end, then end back to start, ...
};

enum class RotateMode : std::uint8_t {
    Plain,        // each Euler angle runs straight from start to end (350 to 10 turns back 340)
    ShortestWay,  // each angle's difference is wrapped into -180..180 first (350 to 10 turns 20)
};

// A weak reference to a tween that may be kept across frames: empty once the tween has ended,
// was killed, or the manager is gone.
class TweenHandle {
public:
    TweenHandle() = default;
    bool IsActive() const { return static_cast<bool>(_tween); }
    // Stops the tween where it is, without its completion callback.
    void Kill();

private:
    friend class Tween;
    explicit TweenHandle(Tween& tween) : _tween(&tween) {}
    Weak<Tween> _tween;
};

class Tween : public Tracked {
public:
    // Waits this long before starting (once, before the first loop).
    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    // Runs count times in all (0 and 1: once), or without end for -1. A tween without end never
    // completes. With Yoyo every second run goes back: count 4 is there, back, there, back.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Game time (default) follows the time scale; real time ignores it.
    Tween& SetTimeKind(TimeKind time);
    // Runs once when the tween has run all its loops; not when it is killed or its node goes.
    Tween& OnComplete(std::function<void()> action);

    // Starts from this value instead of the value at the start, and writes it to the node at once.
    // A single number sets every channel (From(0) on a scale tween is scale zero); the other forms
    // must fit the property (Vec2 for anchored positions, Vec3 for positions, scales and
    // rotations, Color for colours), else an error line is written and the call does nothing.
    Tween& From(float value);
    Tween& From(Vec2 value);
    Tween& From(Vec3 value);
    Tween& From(Color value);

    // Stops the tween where it is, without its completion callback.
    void Kill();
    bool IsActive() const { return _running; }
    TweenHandle Handle() { return TweenHandle(*this); }

private:
    friend class TweenManager;

    enum class Property : std::uint8_t {
        WorldPosition, WorldY, LocalPosition, LocalY, AnchoredPosition, AnchoredY,
        LocalScale, ScaleX, ScaleY, LocalRotation, FloatHook, ColorHook,
    };
    enum class Curve : std::uint8_t { Line, Punch, Shake, ShakeAboutZ };
    using Value = std::array<float, 4>;

    Tween(Node& target, Property property, Curve curve, Value end, double duration, long birthFrame);

    // One frame of the tween's clock; may end it and run its completion callback.
    void Advance(double delta);
    void Start(Node& node);
    void Finish(Node& node);
    Value At(float progress) const;
    int Channels() const;
    Value Read(Node& node) const;
    void Write(Node& node, const Value& value) const;
    void SetFrom(const Value& value);

    // What few tweens need: the hooks of Float and ColorTo, the walk of a shake.
    struct Extras {
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<Color()> getColor;
        std::function<void(Color)> setColor;
        ShakeWalk walk;
    };
    Extras& Extra();

    // Read every frame: kept together at the front.
    Weak<Node> _target;
    double _elapsed = 0;  // since the first advance, on the tween's clock
    double _delay = 0;
    double _duration;
    double _perSecond;  // 1 / duration, or 0
    long _birthFrame;
    int _loops = 1;
    Property _property;
    Curve _curve;
    Ease _ease = DefaultEase;
    LoopType _loopType = LoopType::Restart;
    TimeKind _time = TimeKind::Game;
    RotateMode _rotateMode = RotateMode::Plain;
    bool _running = true;  // false once ended or killed (the life token says the same to handles)
    bool _hasFrom = false;
    bool _started = false;
    Value _start{};
    Value _span{};  // set at the start: end - start (wrapped the shortest way), or _end
    Value _end{};   // the end value; for punches the punch vector, for shakes the strength
    int _swings = 1;  // punches
    float _elasticity = 1;

    std::unique_ptr<Extras> _extras;
    std::function<void()> _onComplete;
};

}  // namespace platform
