#pragma once
// Small battles for the player-side tests: hand-made characters and skills in a tiny content
// with the game's own player-card look, the combat displays, the audio manager with every effect
// of a battle, and a scene with the mover above the deck and a few field cards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/CharacterDataSO.h"
#include "battle/EnemyCard.h"
#include "battle/FieldCardTemplate.h"
#include "battle/FinishAction.h"
#include "battle/GameDeck.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerCardMover.h"
#include "battle/SkillDataSO.h"
#include "content/GameContent.h"
#include "feedback/DamageShower.h"
#include "feedback/SkillsShower.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "results/UpgradeStatsPopup.h"
#include "results/WinWindow.h"
#include "scenes/FieldCardLook.h"
#include "scenes/PlayerCardLook.h"
#include "shell/Audio.h"
#include "shell/AudioManager.h"

namespace battle {

namespace battle_test {

struct SkillSpec {
    std::string name;
    int startChance = 100;  // at level 1 the chance is startChance + chanceStep
    int coeffDamage = 1;
    int coeffDefense = 1;
    int coeffRegen = 0;
};

struct HeroSpec {
    std::string name = "Knight";
    int health = 10;  // TotalHealth at level 1 is health + healthStep
    int healthStep = 0;
    int damage = 3;
    int armor = 1;
    int experienceStep = 10;
    std::vector<SkillSpec> skills;
};

// A tiny content: the characters and skills of one test, dressed with the game's card look.
class BattleContent {
public:
    CharacterDataSO& AddHero(const HeroSpec& traits) {
        CharacterDataSO::Authored hero;
        hero.name = traits.name;
        hero.health = traits.health;
        hero.healthStep = traits.healthStep;
        hero.damage = traits.damage;
        hero.armor = traits.armor;
        hero.experienceStep = traits.experienceStep;
        hero.iconSprite = "emoji:🛡️";
        for (const SkillSpec& s : traits.skills) {
            SkillDataSO::Authored skill;
            skill.name = s.name;
            skill.startChance = s.startChance;
            skill.coeffDamage = s.coeffDamage;
            skill.coeffDefense = s.coeffDefense;
            skill.coeffRegen = s.coeffRegen;
            hero.skills.push_back(&_content.AddSkillTemplate(_content.AddSkill(skill), 0, std::nullopt));
        }
        CharacterDataSO& character = _content.AddCharacter(hero);
        _content.AddCardTemplate(character);
        scenes::PlayerCardLook::Install(_content);
        return character;
    }
    const PlayerCardTemplate& Template(const std::string& name) const {
        return *_content.Catalogue().GetCardPrefabByName(name);
    }
    const AllCardsSO& Catalogue() const { return _content.Catalogue(); }

private:
    content::GameContent _content;
};

// Records the end of the level it was told about.
class FinishRecorder : public platform::Behaviour, public IFinishable {
    DECK_BEHAVIOUR(FinishRecorder, platform::Behaviour)
public:
    void StartActionOnWin() override { told.push_back("win"); }
    void StartActionOnLose() override { told.push_back("lose"); }
    std::vector<std::string> told;
};

inline std::vector<shell::Audio> BattleSounds() {
    std::vector<shell::Audio> sounds;
    for (const char* name : {"PickCard", "MoveCard", "Attack", "EnemyDeath", "Death", "Win", "Lose", "BonusExp",
                             "BonusDamage", "BonusHP", "BonusCoins", "BonusChest", "Click"}) {
        auto clip = std::make_shared<platform::AudioClip>(name, std::vector<float>(441, 0.1f));
        sounds.emplace_back(name, clip);
    }
    return sounds;
}

inline std::vector<std::string> HeardNames(platform::Engine& engine) {
    std::vector<std::string> names;
    for (auto& record : engine.Audio().TakeHeard())
        if (!record.music) names.push_back(record.name);
    return names;
}

// The durations of the haptic pulses felt since the last call (they tell the patterns apart).
inline std::vector<float> FeltDurations(platform::Engine& engine) {
    std::vector<float> durations;
    for (auto& pulse : engine.GetHaptics().TakeFelt()) durations.push_back(pulse.duration);
    return durations;
}
inline constexpr float Tic = 0.05f, Little = 0.1f, Mid = 0.15f, Hard = 0.2f;

// The displays a battle scene holds, built under `parent`.
struct Displays {
    feedback::DamageShower* damage = nullptr;
    feedback::SkillsShower* skills = nullptr;
    results::UpgradeStatsPopup* popup = nullptr;
    results::WinWindow* winWindow = nullptr;
    platform::Text* damageText = nullptr;
    platform::Text* captionText = nullptr;
};

inline Displays AddDisplays(platform::Node& parent) {
    Displays d;
    platform::Node* shower = parent.CreateChild("DamageShower");
    d.damage = shower->AddBehaviour<feedback::DamageShower>();
    platform::Node* number = shower->CreateChild("HpDamage");
    number->SetLocalScale(0);
    d.damage->_hpDamageTransform = number;
    d.damageText = number->CreateChild("Text")->AddBehaviour<platform::Text>("", 48);
    d.damage->_takeDamageText = d.damageText;
    d.damage->_deathBlueFX = shower->CreateChild("DeathBlue")->AddBehaviour<platform::ParticleEffect>();
    d.damage->_deathRedFX = shower->CreateChild("DeathRed")->AddBehaviour<platform::ParticleEffect>();

    platform::Node* skills = parent.CreateChild("SkillsShower");
    d.skills = skills->AddBehaviour<feedback::SkillsShower>();
    d.captionText = skills->CreateChild("Caption")->AddBehaviour<platform::Text>("", 48);
    d.skills->_nameText = d.captionText;

    d.winWindow = parent.CreateChild("WinWindow")->AddBehaviour<results::WinWindow>();
    platform::Node* popup = parent.CreateChild("UpgradeStatsPopup");
    popup->SetLocalScale(0);
    d.popup = popup->AddBehaviour<results::UpgradeStatsPopup>();
    d.popup->_winWindow = d.winWindow;
    platform::Node* window = popup->CreateChild("Window");
    window->SetLocalScale(0);
    d.popup->_windowTransform = window;
    d.popup->_rewardText = window->CreateChild("Reward")->AddBehaviour<platform::Text>("", 48);
    return d;
}

inline void AddAudio(platform::Node& parent) {
    parent.CreateChild("Audio")->AddBehaviour<shell::AudioManager>(BattleSounds(), std::vector<shell::Audio>{});
}

inline FieldCardValues Enemy(int lives, int damage, int armor, int exp = 2) {
    FieldCardValues v;
    v.kind = FieldCardKind::Enemy;
    v.face = "emoji:👹";
    v.livesCount = lives;
    v.damage = damage;
    v.armor = armor;
    v.exp = exp;
    return v;
}
inline FieldCardValues Bonus(BonusCardType type, int value) {
    FieldCardValues v;
    v.kind = FieldCardKind::Bonus;
    v.face = "emoji:🧪";
    v.cardType = type;
    v.value = value;
    return v;
}
inline FieldCardValues Money(int cost) {
    FieldCardValues v;
    v.kind = FieldCardKind::Money;
    v.face = "emoji:💰";
    v.cost = cost;
    return v;
}

// A battle scene: the mover above the deck (at y -600) and the field (front row at y 0, second
// row at y 400); the finish action; the displays and the audio manager. The deck is filled from
// the saved slots when the scene starts, so save them before Start.
class Battle {
public:
    // Front-row cards are playable, second-row cards are not.
    Battle& Front(FieldCardValues values) {
        _front.push_back(std::make_unique<FieldCardTemplate>("Front" + std::to_string(_front.size()), values,
                                                             &scenes::FieldCardLook::Dress));
        return *this;
    }
    Battle& Second(FieldCardValues values) {
        _second.push_back(std::make_unique<FieldCardTemplate>("Second" + std::to_string(_second.size()), values,
                                                              &scenes::FieldCardLook::Dress));
        return *this;
    }

    void Start(platform::Engine& engine, const AllCardsSO& catalogue) {
        _engine = &engine;
        engine.RegisterScene("GameScene", [this, &catalogue](platform::Scene& scene) {
            platform::Node* services = scene.CreateRoot("Services");
            AddAudio(*services);
            displays = AddDisplays(*services);
            platform::Node* finishNode = scene.CreateRoot("Finish");
            finish = finishNode->AddBehaviour<FinishAction>();
            platform::Node* windows = finishNode->CreateChild("Windows");
            ends = windows->AddBehaviour<FinishRecorder>();
            finish->_finishableObjects = {windows};

            platform::Node* battle = scene.CreateRoot("Battle");
            mover = battle->AddBehaviour<PlayerCardMover>();
            platform::Node* deckNode = battle->CreateChild("Deck");
            deckNode->SetLocalPosition({0, -600, 0});
            deckNode->SetSize({1000, 360});
            layout = deckNode->AddBehaviour<platform::HorizontalLayoutGroup>(20.0f);
            deck = deckNode->AddBehaviour<GameDeck>();
            deck->_allCardsSO = &catalogue;
            deck->_horizLayoutGroup = layout;
            deck->_finishAction = finish;
            mover->_gameDeck = deck;
            battle->CreateChild("Field");
        });
        engine.LoadSceneNow("GameScene");
        platform::Node* field = engine.ActiveScene()->FindRoot("Battle")->FindChild("Field");
        PlaceRow(*field, _front, 0, true, front);
        PlaceRow(*field, _second, 400, false, second);
    }

    // The deck's player cards, in row order.
    std::vector<PlayerCard*> DeckCards() const {
        std::vector<PlayerCard*> cards;
        for (auto& child : deck->GetNode().Children())
            if (auto* card = child->GetBehaviour<PlayerCard>()) cards.push_back(card);
        return cards;
    }

    // A tap whose topmost hit object is the node of `card`, delivered in the next frame.
    void Tap(platform::Behaviour& card) {
        _engine->GetInput().QueueTapOn(&card.GetNode());
        _engine->Step(1.0 / 60.0);
    }

    feedback::DamageShower* Shower() const { return displays.damage; }

    Displays displays;
    FinishAction* finish = nullptr;
    FinishRecorder* ends = nullptr;  // the one finishable object of the scene
    PlayerCardMover* mover = nullptr;
    GameDeck* deck = nullptr;
    platform::HorizontalLayoutGroup* layout = nullptr;
    std::vector<Card*> front;
    std::vector<Card*> second;

private:
    void PlaceRow(platform::Node& field, const std::vector<std::unique_ptr<FieldCardTemplate>>& templates, float y,
                  bool active, std::vector<Card*>& out) {
        float x = -static_cast<float>(templates.size() - 1) * 130;
        for (auto& t : templates) {
            platform::Node* node = _engine->Instantiate(*t, &field, platform::Vec3{x, y, 0});
            Card* card = node->GetBehaviour<Card>();
            card->IsActive = active;
            out.push_back(card);
            x += 260;
        }
    }

    platform::Engine* _engine = nullptr;
    std::vector<std::unique_ptr<FieldCardTemplate>> _front;
    std::vector<std::unique_ptr<FieldCardTemplate>> _second;
};

}  // namespace battle_test

}  // namespace battle
