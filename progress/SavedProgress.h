#pragma once
// The player's saved progress: one typed read and one write for every stored value of the game,
// each under its identifier and with its default, written once here. Every part of the game that
// keeps progress goes through this class; the two stores under it are the only code that touches
// files. Nothing is cached: a read reads the store, a write replaces the stored value at once.
//
// It is a view of the two stores, cheap to make: a behaviour makes one from its own engine
// (`SavedProgress(GetEngine())`), and content records are handed one by the behaviour that asks
// them to load or save. Defaults that belong to the caller (a character's authored stats, the
// collection popup's or the tutorial's configured start) are passed in; every other default is
// fixed below.
//
// Every stored whole number has a range (one table in SavedProgress.cpp): a stored value outside
// it reads as the default with one error line naming the identifier, and the file is kept aside
// by the save store; a value written outside it is saved at the nearest end.
//
// The preference store holds the two values that must outlive a reset of progress: the
// level-ups still to be shown and the advertising reward counter.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/SaveBatch.h"

namespace platform {
class Engine;
class PreferenceStore;
class SaveStore;
}  // namespace platform

namespace progress {

class SavedProgress {
public:
    // A fresh install's purse.
    static constexpr int StartingCoins = 10;
    // The deck's slots ("deckCard_0" to "deckCard_2") and the inventory's entries
    // ("inventoryCard_0" to "inventoryCard_8").
    static constexpr int DeckSlots = 3;
    static constexpr int InventorySlots = 9;

    // The ends of the stored ranges: far beyond what play reaches, far enough below the int
    // limits that sums and products of them cannot overflow unnoticed.
    // Coins owned, and the advertising reward counter.
    static constexpr int MaxCoins = 1'000'000'000;
    // Level numbers (total, layout), the collection track's card number and the tutorial step.
    static constexpr int MaxLevelNumber = 1'000'000;
    // A character's or skill's level, and unspent skill charges.
    static constexpr int MaxCharacterLevel = 1'000'000;
    // A character's experience, health, armor and damage, and a skill's recorded chance.
    static constexpr int MaxStat = 1'000'000'000;

    // The identifiers that the automation runner's view of the raw store reads (the bot looks at
    // the deck, the collection, the bought deck slots and the skill charges through them): a
    // deck slot, an inventory entry, the purchase flag of the deck slot of that cost, and a
    // character's unspent skill charges.
    static std::string DeckCardIdentifier(int slot);
    static std::string InventoryCardIdentifier(int slot);
    static std::string DeckSlotBoughtIdentifier(int cost);
    static std::string SkillChargesIdentifier(std::string_view character);
    static std::string BoughtSkillChargesIdentifier(std::string_view character);
    // Whether a character or skill of that name can keep progress: every identifier built from
    // it is one the save store accepts.
    static bool IsStorableName(std::string_view name);

    // The settings file (shell::SettingsInfo) lives in the app data folder beside the values.
    static constexpr std::string_view SettingsFileName = "Settings.txt";
    // Whether a file of the app data folder is one of the game's: an identifier built from a
    // prefix of Keys or ExtraKeys, or the settings file. A reset of progress removes these (and
    // the store's own journal, temporary and kept-aside files) and nothing else.
    static bool IsOwnFile(std::string_view name);

    // Joins the preference store to the save store's write groups.
    SavedProgress(platform::SaveStore& store, platform::PreferenceStore& preferences);
    // The engine's save store and preference store.
    explicit SavedProgress(platform::Engine& engine);

    // A write group over both stores: every write through any SavedProgress of these stores
    // until it goes out of scope is made at its end, all or nothing (a group inside another
    // joins it). The one place that owns an action that writes several values opens one:
    //     auto batch = progress.Batch();
    [[nodiscard]] platform::SaveBatch Batch() const;

    // --- The three switches of the settings menu; all on for a fresh install.
    bool SoundOn() const;
    void SetSoundOn(bool on);
    bool MusicOn() const;
    void SetMusicOn(bool on);
    bool VibrationOn() const;
    void SetVibrationOn(bool on);

    // --- Where the player stands. TotalLevel: zero-based number of the level played next (the
    // map's current point; shown as this + 1). CurrentLevel: the index of the level layout that
    // the battle loads. Both 0 for a fresh install.
    int TotalLevel() const;
    void SetTotalLevel(int level);
    int CurrentLevel() const;
    void SetCurrentLevel(int layout);
    // Stars (1 to 3) of the latest win of that level; 0 for a level never won.
    int LevelStars(int level) const;
    void SetLevelStars(int level, int stars);

    // --- Coins owned.
    int Coins() const;
    void SetCoins(int coins);

    // --- The deck: a character name per slot, "" for an empty slot.
    std::string DeckCard(int slot) const;
    void SetDeckCard(int slot, std::string_view name);
    // True while no deck slot holds a name.
    bool DeckIsEmpty() const;

    // --- The inventory: a character name per entry, "" for a free entry.
    std::string InventoryCard(int slot) const;
    void SetInventoryCard(int slot, std::string_view name);
    // True once the starter cards were placed in the inventory.
    bool FirstInventoryOpen() const;
    void SetFirstInventoryOpen(bool opened);
    // True once the deck slot of that cost was bought; slots of equal cost share the flag.
    bool DeckSlotBought(int cost) const;
    void SetDeckSlotBought(int cost, bool bought);
    // Characters granted by the collection track while every inventory entry held a name, oldest
    // first; they wait for a free entry.
    std::vector<std::string> PendingCollectionCards() const;
    void SetPendingCollectionCards(const std::vector<std::string>& names);

    // --- A character's progress, by its name. A fresh character is at level 1 with no
    // experience; its health, armor and damage read as what the caller's authored record says.
    // A character saves all five values at every experience gain: each is written only when the
    // store does not hold it already, so a gain replaces the one file that changed.
    int CharacterLevel(std::string_view character) const;
    void SetCharacterLevel(std::string_view character, int level);
    int CharacterExperience(std::string_view character) const;
    void SetCharacterExperience(std::string_view character, int experience);
    int CharacterHealth(std::string_view character, int authoredHealth) const;
    void SetCharacterHealth(std::string_view character, int health);
    int CharacterArmor(std::string_view character, int authoredArmor) const;
    void SetCharacterArmor(std::string_view character, int armor);
    int CharacterDamage(std::string_view character, int authoredDamage) const;
    void SetCharacterDamage(std::string_view character, int damage);
    // Unspent skill charges; none at first.
    int SkillCharges(std::string_view character) const;
    void SetSkillCharges(std::string_view character, int charges);
    // Skill charges bought with coins on the heroes screen; none at first.
    int BoughtSkillCharges(std::string_view character) const;
    void SetBoughtSkillCharges(std::string_view character, int bought);
    // A level reached during a level whose display is still owed (kept in the preference store;
    // a reset of progress clears it with the rest of the progress).
    bool LevelUpOwed(std::string_view character) const;
    void SetLevelUpOwed(std::string_view character, bool owed);

    // Levels reached whose stat choice (+1 armor or +1 damage) is still to be made; none at first.
    // Saved with the level and with the choice, so that a choice is offered again after a stop.
    int StatChoicesOwed(std::string_view character) const;
    void SetStatChoicesOwed(std::string_view character, int owed);

    // --- A skill's progress, by its name: level 1 at first. The chance is written for the record
    // only; the game always derives it from the level.
    int SkillLevel(std::string_view skill) const;
    void SetSkillLevel(std::string_view skill, int level);
    // Whether a level is stored under this skill name.
    bool HasSkillLevel(std::string_view skill) const;
    // A renamed skill's level carried over from its former name, once: only when the new name
    // has no stored level and the former one has. True when it wrote.
    bool CarrySkillLevelOver(std::string_view formerName, std::string_view name);
    void SetSkillChance(std::string_view skill, int chancePercent);

    // --- The collection track: the card being filled and its progress in percent.
    int CollectionCardNumber(int configuredNumber) const;
    void SetCollectionCardNumber(int number);
    float CollectionCardPercentage(float configuredPercentage) const;
    void SetCollectionCardPercentage(float percentage);

    // --- The tutorial: the next main step, and which extra steps are done.
    int TutorialStep(int configuredStep) const;
    void SetTutorialStep(int step);
    bool TutorialDopStepCompleted(int step) const;
    void SetTutorialDopStepCompleted(int step, bool completed);

    // --- The rewarded advertisement's counter (preference store).
    int RewardCounter() const;
    void SetRewardCounter(int value);

    // Erases every value of the save store and the settings file (IsOwnFile; other files of the
    // app data folder stay) and the level-ups still owed of the preference store; its other
    // entries (the reward counter) stay.
    void DeleteAll();
    // Raised after every DeleteAll. Objects that survive scene changes and keep a stored value in
    // memory subscribe (tied to their own life) and read it again, so that after a reset they
    // start from the empty store like everything else.
    platform::Event<>& Erased();

private:
    // The stored integer under id, whose range is that of `prefix`; the default when absent,
    // unusable or out of range (with one error line).
    int ReadInt(const std::string& prefix, const std::string& id, int defaultValue) const;
    // Saves value under id, clamped into the range of `prefix`.
    void WriteInt(const std::string& prefix, const std::string& id, int value);
    // The same, leaving the file alone when it already holds that value.
    void WriteIntIfChanged(const std::string& prefix, const std::string& id, int value);
    // The same for an integer of the preference store.
    int ReadPreference(const std::string& prefix, const std::string& key, int defaultValue) const;
    void WritePreference(const std::string& prefix, const std::string& key, int value);

    platform::SaveStore* _store;
    platform::PreferenceStore* _preferences;
};

}  // namespace progress
