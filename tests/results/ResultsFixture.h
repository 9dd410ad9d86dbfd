#pragma once
// Small fixtures for the results screens: characters with their card templates and a catalogue,
// an audio manager that knows the results' sound effects, and the names of what was heard.
#include <memory>
#include <string>
#include <vector>

#include "battle/AllCardsSO.h"
#include "battle/CharacterDataSO.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerCardTemplate.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"

namespace results {

namespace results_fixture {

// Characters bound to card templates, and the catalogue that lists them. Cards show their armor
// and damage in labels.
class Roster {
public:
    battle::CharacterDataSO& Add(const std::string& name, int experienceStep = 10) {
        battle::CharacterDataSO::Authored authored;
        authored.name = name;
        authored.health = 10;
        authored.healthStep = 2;
        authored.damage = 3;
        authored.armor = 2;
        authored.experienceStep = experienceStep;
        auto& record = *_records.emplace_back(std::make_unique<battle::CharacterDataSO>(authored));
        auto& prefab = *_prefabs.emplace_back(std::make_unique<battle::PlayerCardTemplate>(
            record, [](platform::Node& root, battle::CharacterDataSO& character) {
                auto* card = root.AddBehaviour<battle::PlayerCard>();
                card->_characterData = &character;
                card->_armorText = root.CreateChild("ArmorText")->AddBehaviour<platform::Text>();
                card->_damageText = root.CreateChild("DamageText")->AddBehaviour<platform::Text>();
            }));
        _catalogue.AddCardPrefab(prefab);
        return record;
    }

    const battle::PlayerCardTemplate* Prefab(std::size_t index) const { return _prefabs.at(index).get(); }
    const battle::AllCardsSO* Catalogue() const { return &_catalogue; }

private:
    std::vector<std::unique_ptr<battle::CharacterDataSO>> _records;
    std::vector<std::unique_ptr<battle::PlayerCardTemplate>> _prefabs;
    battle::AllCardsSO _catalogue;
};

// An audio manager on a root of its own with one short effect per name.
inline void AddAudio(platform::Scene& scene, const std::vector<std::string>& effects) {
    std::vector<shell::Audio> sounds;
    for (const auto& name : effects) {
        auto clip = std::make_shared<platform::AudioClip>(name, std::vector<float>(441, 0.1f));
        sounds.emplace_back(name, clip);
    }
    scene.CreateRoot("AudioManager")->AddBehaviour<shell::AudioManager>(std::move(sounds), std::vector<shell::Audio>{});
}

inline std::vector<std::string> HeardNames(platform::Engine& engine) {
    std::vector<std::string> names;
    for (const auto& play : engine.Audio().TakeHeard()) names.push_back(play.name);
    return names;
}

}  // namespace results_fixture

}  // namespace results
