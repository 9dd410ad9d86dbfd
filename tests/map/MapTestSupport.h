#pragma once
// What the map and scene-button tests share: the game's scenes registered as empty stand-ins (so
// that a scene change has somewhere to go), an audio manager that knows "Click", and what was
// heard and felt since the last look.
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Scene.h"
#include "shell/AudioManager.h"
#include "shell/SceneNames.h"

namespace map_test {

// Registers every scene of the build list but `except` as an empty scene.
inline void RegisterOtherScenes(platform::Engine& engine, std::string_view except) {
    for (std::string_view name : shell::scene_names::BuildList)
        if (name != except) engine.RegisterScene(std::string(name), [](platform::Scene&) {});
}

// An audio manager on a root of its own with a short "Click".
inline void AddClickAudio(platform::Scene& scene) {
    auto clip = std::make_shared<platform::AudioClip>("Click", std::vector<float>(441, 0.1f));
    std::vector<shell::Audio> effects;
    effects.emplace_back("Click", clip);
    scene.CreateRoot("Audio")->AddBehaviour<shell::AudioManager>(std::move(effects), std::vector<shell::Audio>{});
}

inline std::vector<std::string> Heard(platform::Engine& engine) {
    std::vector<std::string> names;
    for (const auto& play : engine.Audio().TakeHeard()) names.push_back(play.name);
    return names;
}

// The durations of the pulses felt, each checked to be the short tap pulse's amplitude and
// frequency.
inline std::vector<float> FeltTics(platform::Engine& engine) {
    std::vector<float> durations;
    for (const auto& pulse : engine.GetHaptics().TakeFelt())
        if (pulse.amplitude == 0.2f && pulse.frequency == 0.66f) durations.push_back(pulse.duration);
    return durations;
}

}  // namespace map_test
