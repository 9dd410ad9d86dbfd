#pragma once
// The services that outlive every scene, made once at start-up, before the first scene is built:
// the sound ("Persistent/Audio", the AudioManager with the content's effects and music) and the
// advertising ("Persistent/Ads", the GoogleAdMobController with the game's ad units; the local
// ads service's house ad shows the content's characters).
// Every scene, whichever the app starts in, then finds them through their single instances.
//
// They are roots of the persistent scene, which is live from the engine's start: each behaviour
// is created (OnCreated, OnEnabled) as it is added, and has its first frame in the app's first
// frame, before any behaviour of the first scene. The settings and the other app-wide services
// join here, one line each.
namespace platform {
class Engine;
}  // namespace platform

namespace scenes {

struct SceneContent;

// Makes each service that no living object provides yet.
void CreateServices(platform::Engine& engine, const SceneContent& content);

}  // namespace scenes
