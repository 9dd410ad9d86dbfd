#pragma once
// The prefixes of every stored identifier. A part that persists something builds its identifier
// as one of these followed by a suffix (nothing, a decimal index or cost, or a character or skill
// name) and reads it back with a default of its own. The texts are stored on players' devices:
// they never change, misspellings and mixed styles included ("current_leve_").
// Not in use, kept so that the table stays whole: PlayerLevel, CurrentScores, RewardStreak,
// RewardLastClaimTime.
#include <array>
#include <string>

namespace progress {

struct Keys {
    static inline const std::string SettingsSound = "SettingsSound_";
    static inline const std::string SettingsMusic = "SettingsMusic_";
    static inline const std::string SettingsVibro = "SettingsVibro_";
    static inline const std::string TotalLevel = "total_level_";
    static inline const std::string LevelStars = "level_stars_";
    static inline const std::string CurrentLevel = "current_leve_";
    static inline const std::string PlayerLevel = "player_level_";
    static inline const std::string CurrentScores = "current_scores_";
    static inline const std::string TotalCoins = "total_coins_";
    static inline const std::string TotalSkillCharges = "TotalSkillCharges_";
    static inline const std::string RewardStreak = "reward_streak_";
    static inline const std::string RewardLastClaimTime = "reward_last_claim_time_";
    static inline const std::string DeckCard = "deckCard_";
    static inline const std::string InventoryCard = "inventoryCard_";
    static inline const std::string InventorySlotLock = "inventorySlotLock_";
    static inline const std::string FirstInventoryOpen = "firstInventoryOpen_";
    static inline const std::string CharacterHealth = "character_health_";
    static inline const std::string CharacterArmor = "character_armor_";
    static inline const std::string CharacterDamage = "character_damage_";
    static inline const std::string CharacterExperience = "character_experience_";
    static inline const std::string CharacterLevel = "character_level_";
    static inline const std::string CharacterNeedLevelUP = "character_need_lvlup_";
    static inline const std::string SkillLevel = "skill_level_";
    static inline const std::string SkillChance = "skill_chance_";
    static inline const std::string CollectionCardNumber = "CollectionCardNumber_";
    static inline const std::string CollectionCardPercentage = "CollectionCardPercentage_";
    static inline const std::string TutorialStepNumber = "TutorialStepNumber_";
    static inline const std::string TutorialDopStepCompleted = "TutorialDopStepCompleted_";

    // All 28 prefixes in declaration order.
    static const std::array<const std::string*, 28>& All() {
        static const std::array<const std::string*, 28> all = {
            &SettingsSound,
            &SettingsMusic,
            &SettingsVibro,
            &TotalLevel,
            &LevelStars,
            &CurrentLevel,
            &PlayerLevel,
            &CurrentScores,
            &TotalCoins,
            &TotalSkillCharges,
            &RewardStreak,
            &RewardLastClaimTime,
            &DeckCard,
            &InventoryCard,
            &InventorySlotLock,
            &FirstInventoryOpen,
            &CharacterHealth,
            &CharacterArmor,
            &CharacterDamage,
            &CharacterExperience,
            &CharacterLevel,
            &CharacterNeedLevelUP,
            &SkillLevel,
            &SkillChance,
            &CollectionCardNumber,
            &CollectionCardPercentage,
            &TutorialStepNumber,
            &TutorialDopStepCompleted,
        };
        return all;
    }
};

}  // namespace progress
