#pragma once
// Small fixtures for the field tests: field-card templates dressed with the game's own card look,
// an audio manager that knows the field's effects, and the names of what was heard.
#include <memory>
#include <string>
#include <vector>

#include "battle/FieldCardTemplate.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "scenes/FieldCardLook.h"
#include "shell/Audio.h"
#include "shell/AudioManager.h"

namespace battle {

namespace field_test {

inline FieldCardValues EnemyValues(int lives, int damage, int armor, int exp = 2, bool boss = false) {
    FieldCardValues v;
    v.kind = FieldCardKind::Enemy;
    v.face = "emoji:👹";
    v.title = boss ? "Boss" : "Enemy";
    v.livesCount = lives;
    v.damage = damage;
    v.armor = armor;
    v.exp = exp;
    v.isBoss = boss;
    return v;
}

inline platform::ParticleBurst SmallBurst() {
    platform::ParticleBurst burst;
    burst.count = 4;
    return burst;
}

inline FieldCardValues BonusValues(BonusCardType type, int value, bool withEffect = false) {
    FieldCardValues v;
    v.kind = FieldCardKind::Bonus;
    v.face = "emoji:🧪";
    v.cardType = type;
    v.value = value;
    if (withEffect) v.effect = SmallBurst();
    return v;
}

inline FieldCardValues MoneyValues(int cost, bool withEffect = false) {
    FieldCardValues v;
    v.kind = FieldCardKind::Money;
    v.face = "emoji:💰";
    v.cost = cost;
    if (withEffect) v.effect = SmallBurst();
    return v;
}

inline std::unique_ptr<FieldCardTemplate> MakeTemplate(const std::string& name, FieldCardValues values) {
    return std::make_unique<FieldCardTemplate>(name, std::move(values), &scenes::FieldCardLook::Dress);
}

// Every effect name the field and its neighbours play, each with a clip of the same name.
inline std::vector<shell::Audio> FieldSounds() {
    std::vector<shell::Audio> sounds;
    for (const char* name : {"BonusExp", "BonusDamage", "BonusHP", "BonusCoins", "BonusChest", "Click", "Win", "Lose"}) {
        auto clip = std::make_shared<platform::AudioClip>(name, std::vector<float>(441, 0.1f));
        sounds.emplace_back(name, clip);
    }
    return sounds;
}

inline void AddAudio(platform::Node& parent) {
    parent.CreateChild("Audio")->AddBehaviour<shell::AudioManager>(FieldSounds(), std::vector<shell::Audio>{});
}

inline std::vector<std::string> HeardNames(platform::Engine& engine) {
    std::vector<std::string> names;
    for (auto& record : engine.Audio().TakeHeard())
        if (!record.music) names.push_back(record.name);
    return names;
}

}  // namespace field_test

}  // namespace battle
