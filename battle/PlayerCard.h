#pragma once
// The on-screen card of one character: portrait, current health, damage, armor, level and an
// experience bar. The card owns the battle state of its character (current health and its own
// copies of the character's skills) and applies damage, healing, bonuses, stat upgrades and
// experience to the shared character record. It announces its death through `Died`, and its
// level-ups through `LevelUpComing`, `LevelUpShown` and `LevelUpSettled`, which the stat choice
// (the upgrade popup of the battle scene) listens to while it lives.
//
// Everything happens when the card object is created (a copy of its template): the character
// and its skills are loaded, the health is filled, the skills are copied under the card, the
// experience bar fills and, 1 s later, the stat choices still owed are offered (a level-up still
// waiting from the win window, or a choice a stop left unmade).
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Node;
class ParticleEffect;
class Text;
}  // namespace platform

namespace battle {

class CharacterDataSO;
class PlayerSkill;

class PlayerCard : public platform::Behaviour {
    DECK_BEHAVIOUR(PlayerCard, platform::Behaviour)
public:
    // An experience gain pulses the experience bar to this scale and back.
    static constexpr float ExperiencePulseScale = 1.5f;

    PlayerCard() = default;

    // Raised with this card when a hit leaves it at 0 health or below.
    platform::Event<PlayerCard*> Died;
    // Raised at once when a battle gain will bring the card's character a level-up (its display
    // follows 0.8 s later): a win from now on must wait for the stat choice.
    static inline platform::Event<PlayerCard&> LevelUpComing;
    // Raised when the card shows a level-up: the card waits for its stat choice. A level-up is
    // shown only while someone listens, since nobody could take the choice otherwise.
    static inline platform::Event<PlayerCard&> LevelUpShown;
    // Raised when the delayed part of a gain announced through `LevelUpComing` has run: the
    // level-up has been shown (and `LevelUpShown` came first) or it did not come after all (an
    // earlier gain took the level, no display listened, or the card went away). Every
    // announcement is settled exactly once, so the stat choice knows when nothing more is coming.
    static inline platform::Event<PlayerCard&> LevelUpSettled;
    // Raised 1 s after the card is made when its character owes stat choices (levels reached
    // whose choice was not made: the game stopped, or the scene was left, with the window open;
    // or a level-up recorded by the win window), with how many are owed. The stat choice shows
    // the level-up once for each owed choice it has not queued yet.
    static inline platform::Event<PlayerCard&, int> StatChoicesOwed;

    void TakeDamage(int damage);
    // Heals by `value`, never above the character's TotalHealth.
    void AddHealth(int value);
    void AddBonusDamage();
    // +1 maximum health from a bonus card; the card is healed fully.
    void AddBonusHealth();
    void AddStatsDamage();
    void AddStatsArmor();
    // Gives experience; the visible part and the saving run 0.8 s later in real time. With
    // useSave a level-up is only recorded, to be shown by the next card of this character.
    void AddExpirience(int count, bool useSave);
    // Offers the stat choices the character still owes (StatChoicesOwed), and clears the win
    // window's record of a level-up to show.
    void CheckForLevelUp();
    // The first of the card's skills that passes its chance draw, or nullptr.
    PlayerSkill* TryUseSkill();
    void UpdateView();
    void ShowLevelUp();

    int CurrentLivesCount() const { return _currentLivesCount; }
    CharacterDataSO* CharacterData() const { return _characterData; }
    const std::vector<platform::Weak<PlayerSkill>>& CurrentSkills() const { return _currentSkills; }

    void OnCreated() override;
    // An experience gain whose delayed part has not run yet is not lost with the card: the
    // character record still gets it (a level-up reached this way is shown on the next card).
    void OnDestroyed() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set on the template.
    CharacterDataSO* _characterData = nullptr;
    platform::Weak<platform::Text> _livesText;
    platform::Weak<platform::Text> _damageText;
    platform::Weak<platform::Text> _armorText;
    platform::Weak<platform::Image> _iconImage;
    platform::Weak<platform::Text> _levelText;
    platform::Weak<platform::Image> _lvlBarImage;
    platform::Weak<platform::ParticleEffect> _levelUpFX;

private:
    // An experience gain waiting for its delayed part (see AddExpirience).
    struct PendingGain {
        int id;
        int count;
        int newExp;
        bool useSave;
        bool announced;  // `LevelUpComing` was raised for it
    };
    // The delayed part of an experience gain; `cardShown` is false when the card is going away
    // and only the record is updated.
    void ApplyGain(const PendingGain& gain, bool cardShown);

    // Tweens the experience bar's fill to Experience / (ExperienceStep x Level).
    void TweenBarFill();

    int _currentLivesCount = 0;
    std::vector<platform::Weak<PlayerSkill>> _currentSkills;
    std::vector<PendingGain> _pendingGains;
    int _nextGainId = 0;
};

}  // namespace battle
