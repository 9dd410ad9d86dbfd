#pragma once
// The tween facility: makes every tween of the engine and runs them, once per frame, in step 6 of
// Engine::Step (after per-frame updates, delayed calls and routines; before after-frame updates).
// See Tween.h for a tween's settings and its exact timing.
//
//   auto& tweens = engine.Tweens();
//   tweens.Move(card, anchor.WorldPosition(), 0.5).SetDelay(Random::Range(0.0f, 0.1f));
//   tweens.Rotate(card, anchor.LocalRotation(), 0.5, RotateMode::ShortestWay);
//   tweens.Scale(button, 0.9f, 0.3).SetDelay(0.3).SetLoops(-1, LoopType::Yoyo);
//   tweens.PunchScale(text, Vec3::Uniform(0.3f), 0.5, 3, 1).OnComplete(...);
//   tweens.Kill(card);   // stops the card's tweens where they are, no completion callbacks
//
// Every tween eases with DefaultEase (OutQuad) unless it sets another ease.
//
// Frames: a tween made during frame F (in any step of it, or inside a completion callback of this
// frame's step 6) first advances in frame F+1; a tween made before the first frame advances in
// frame 1. Tweens advance and complete in the order they were made. A completion callback may
// make tweens and kill any tween, its own included.
//
// Interface elements reach the facility through Float and ColorTo with their own getter and
// setter (alpha, fill amount, slider value, colour); those tweens belong to the element's node
// and stop with Kill(node) like the others. The hooks are called only while the node lives.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Tween.h"

namespace platform {

class Node;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // --- Positions.
    Tween& Move(Node& node, Vec3 worldEnd, double duration);  // world position
    Tween& MoveY(Node& node, float worldY, double duration);  // world y; x and z stay free
    Tween& LocalMove(Node& node, Vec3 end, double duration);
    Tween& LocalMoveY(Node& node, float y, double duration);
    Tween& AnchoredMove(Node& node, Vec2 end, double duration);
    Tween& AnchoredMoveY(Node& node, float y, double duration);

    // --- Local scale and rotation.
    Tween& Scale(Node& node, Vec3 end, double duration);
    Tween& Scale(Node& node, float end, double duration);  // the same on every axis
    Tween& ScaleX(Node& node, float end, double duration);
    Tween& ScaleY(Node& node, float end, double duration);
    // Local Euler angles in degrees.
    Tween& Rotate(Node& node, Vec3 end, double duration, RotateMode mode = RotateMode::Plain);

    // --- Any number or colour of the node, through a getter and a setter (alpha, fill amount,
    // slider value, image colour).
    Tween& Float(Node& node, std::function<float()> get, std::function<void(float)> set, float end,
                 double duration);
    Tween& ColorTo(Node& node, std::function<Color()> get, std::function<void(Color)> set, Color end,
                   double duration);

    // --- Punches (platform/Punch.h): the value swings around its start by up to `punch` and
    // comes back to it exactly. Vibrato: oscillations per second; elasticity 0..1.
    Tween& PunchPosition(Node& node, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);  // local
    Tween& PunchScale(Node& node, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);
    Tween& PunchRotation(Node& node, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);

    // --- Shakes (platform/Punch.h): random steps around the start value, back to it exactly at
    // the end. Vibrato: steps per second; randomness in degrees (0..180). The walk is drawn from
    // platform::Random when the shake is made.
    Tween& ShakePosition(Node& node, double duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);  // local x and y
    Tween& ShakeScale(Node& node, double duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);  // x and y
    Tween& ShakeRotation(Node& node, double duration, float strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);  // about z, strength in degrees

    // Stops every tween of this node (not of its children) where it is, without completion
    // callbacks.
    void Kill(Node& node);

    // Advances every running tween by one frame: game-time tweens by gameDelta, real-time ones by
    // realDelta. Completion callbacks run inside.
    void Advance(double gameDelta, double realDelta);
    // Tweens made and not yet ended (killed ones no longer count).
    std::size_t RunningCount() const;

private:
    Tween& Add(Node& node, Tween::Property property, Tween::Curve curve, Tween::Value end, double duration);
    Tween& AddPunch(Node& node, Tween::Property property, Vec3 punch, double duration, int vibrato, float elasticity);
    Tween& AddShake(Node& node, Tween::Property property, Tween::Curve curve, Vec3 strength, double duration,
                    int vibrato, float randomness, bool fadeOut);
    long CurrentFrame() const;

    std::vector<std::unique_ptr<Tween>> _tweens;  // in the order they were made
    std::vector<std::unique_ptr<Tween>> _ended;   // reused by Advance to free ended tweens
    long _advances = 0;                           // the frame count when no engine is running
};

}  // namespace platform
