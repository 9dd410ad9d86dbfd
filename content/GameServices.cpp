/*
 * Puts the sound manager and the analytics hooks on root nodes of the engine's persistent scene,
 * skipping either one whose Instance() already exists.
 */
#include "content/GameServices.h"

#include "content/SceneContent.h"
#include "content/SoundLibrary.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "shell/AudioManager.h"
#include "shell/GAInstance.h"

namespace content {
namespace {

void CreateAudio(platform::Scene& persistent, const SoundLibrary& sounds) {
    if (shell::AudioManager::Instance()) return;
    persistent.CreateRoot("Audio")->AddBehaviour<shell::AudioManager>(sounds.Effects(), sounds.Music());
}

// The analytics hook points, kept for the whole run like the sound.
void CreateAnalytics(platform::Scene& persistent) {
    if (shell::GAInstance::Instance()) return;
    persistent.CreateRoot("Analytics")->AddBehaviour<shell::GAInstance>();
}

}  // namespace

void CreateServices(platform::Engine& engine, const SceneContent& content) {
    // Assets() dereferences its pointer unchecked, so the content must be loaded before this call,
    // even when the sound manager already exists.
    CreateAudio(engine.PersistentScene(), content.Assets().Sounds());
    CreateAnalytics(engine.PersistentScene());
}

}  // namespace content
