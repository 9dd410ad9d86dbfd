/*
 * Translates typed progress calls into identifiers and values of the two stores. Whole numbers
 * pass through ReadInt, WriteInt, WriteIntIfChanged or the preference pair, which take a key
 * constant to find the allowed range and a full identifier to find the value; booleans and strings
 * go straight to the save store. An object holds just two pointers, so both stores must outlive
 * it, but constructing one also sets up the stores: it joins them to one journal and names the
 * game's own files. No setter opens a write group, so a caller whose values belong together holds
 * a Batch() around them.
 */
#include "progress/SavedProgress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/QuotedText.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"
#include "progress/ExtraKeys.h"
#include "progress/Keys.h"

namespace progress {
namespace {

std::string Indexed(const std::string& prefix, int index) { return prefix + std::to_string(index); }

std::string Named(const std::string& prefix, std::string_view name) { return prefix + std::string(name); }

// Where every stored whole number must lie for the game to use it. A value outside reads as the
// default, with one error line naming its identifier (and the save store keeps the file aside);
// a value the game computes beyond it is saved at the nearest end. The ends sit far above what
// play reaches and far enough below the int limits that the game's sums and products on them
// cannot overflow before they are clamped.
struct StoredRange {
    // Points at the key constant itself; RangeOf compares this address, not the text.
    const std::string* prefix;
    int least;
    int most;
};

// Least must not exceed most in any row, since std::clamp is undefined otherwise. A row works both
// ways: with LevelStars at 0 to 3, setting 5 stars saves 3, while a stored 5 reads as the default
// 0. A key without a row is not limited at all, so a new whole-number value needs one here.
const StoredRange Ranges[] = {
    {&Keys::TotalLevel, 0, SavedProgress::MaxLevelNumber},
    {&Keys::CurrentLevel, 0, SavedProgress::MaxLevelNumber},
    {&Keys::LevelStars, 0, 3},
    {&Keys::TotalCoins, 0, SavedProgress::MaxCoins},
    {&Keys::TotalSkillCharges, 0, SavedProgress::MaxCharacterLevel},
    {&Keys::CharacterLevel, 1, SavedProgress::MaxCharacterLevel},
    {&Keys::CharacterExperience, 0, SavedProgress::MaxStat},
    {&Keys::CharacterHealth, 0, SavedProgress::MaxStat},
    {&Keys::CharacterArmor, 0, SavedProgress::MaxStat},
    {&Keys::CharacterDamage, 0, SavedProgress::MaxStat},
    {&Keys::CharacterNeedLevelUP, 0, 1},
    // A level below 0 is usable: its chance is at or below 0 and the skill never fires.
    {&Keys::SkillLevel, -SavedProgress::MaxCharacterLevel, SavedProgress::MaxCharacterLevel},
    {&Keys::SkillChance, 0, SavedProgress::MaxStat},
    {&Keys::CollectionCardNumber, 0, SavedProgress::MaxLevelNumber},
    {&Keys::TutorialStepNumber, 0, SavedProgress::MaxLevelNumber},
    {&ExtraKeys::RewardCounter, 0, SavedProgress::MaxCoins},
    {&ExtraKeys::StatChoicesOwed, 0, SavedProgress::MaxCharacterLevel},
    {&ExtraKeys::BoughtSkillCharges, 0, SavedProgress::MaxCharacterLevel},
};

// Callers hand in the constant from Keys or ExtraKeys itself, not a copy or a finished identifier:
// equal text at another address matches no row and gets the full int range.
const StoredRange& RangeOf(const std::string& prefix) {
    for (const StoredRange& range : Ranges)
        if (range.prefix == &prefix) return range;
    // Static because a reference to it is returned; clamping to the int limits changes nothing.
    static const StoredRange any{nullptr, INT_MIN, INT_MAX};
    return any;
}

std::string OutsideText(int value, const StoredRange& range, int defaultValue) {
    return fmt::format("holds {}, outside {} to {}; reading the default {}", value, range.least, range.most,
                       defaultValue);
}

}  // namespace

// The method is const, yet a bad value changes the store, which sets the file aside. A
// CharacterLevel stored as 0 differs from the default 1 and lies below the least 1, so it is set
// aside and 1 is returned. The default itself passes without a range check, so an absent value is
// not reported.
int SavedProgress::ReadInt(const std::string& prefix, const std::string& id, int defaultValue) const {
    const int value = _store->LoadInt(id, defaultValue);
    const StoredRange& range = RangeOf(prefix);
    // The default is the caller's to choose, even outside the range.
    if (value == defaultValue || (value >= range.least && value <= range.most)) return value;
    _store->SetAside(id, OutsideText(value, range, defaultValue));
    return defaultValue;
}

void SavedProgress::WriteInt(const std::string& prefix, const std::string& id, int value) {
    const StoredRange& range = RangeOf(prefix);
    // Out-of-range input is not an error: SetCoins(-5) saves 0, and 1'500'000'000 saves
    // 1'000'000'000.
    _store->SaveInt(id, std::clamp(value, range.least, range.most));
}

void SavedProgress::WriteIntIfChanged(const std::string& prefix, const std::string& id, int value) {
    const StoredRange& range = RangeOf(prefix);
    // The clamped value is what gets compared: setting level 2'000'000 over a stored 1'000'000
    // counts as unchanged.
    _store->SaveIntIfChanged(id, std::clamp(value, range.least, range.most));
}

// Unlike ReadInt, this only logs: the entry stays as it is, so the error line comes again at each
// read until the key is written or removed.
int SavedProgress::ReadPreference(const std::string& prefix, const std::string& key, int defaultValue) const {
    const int value = _preferences->GetInt(key, defaultValue);
    const StoredRange& range = RangeOf(prefix);
    if (value == defaultValue || (value >= range.least && value <= range.most)) return value;
    platform::Log::Error(fmt::format("Saved progress: the preference {} {}", platform::QuotedText(key),
                                     OutsideText(value, range, defaultValue)));
    return defaultValue;
}

void SavedProgress::WritePreference(const std::string& prefix, const std::string& key, int value) {
    const StoredRange& range = RangeOf(prefix);
    _preferences->SetInt(key, std::clamp(value, range.least, range.most));
}

std::string SavedProgress::DeckCardIdentifier(int slot) { return Indexed(Keys::DeckCard, slot); }
std::string SavedProgress::InventoryCardIdentifier(int slot) { return Indexed(Keys::InventoryCard, slot); }
std::string SavedProgress::DeckSlotBoughtIdentifier(int cost) { return Indexed(Keys::InventorySlotLock, cost); }
// SkillCharges and SetSkillCharges build the same identifier themselves, so all three have to
// change together.
std::string SavedProgress::SkillChargesIdentifier(std::string_view character) {
    return Named(Keys::TotalSkillCharges, character);
}

bool SavedProgress::IsStorableName(std::string_view name) {
    // Tries one prefix for characters and one for skills and stops at the first refusal. Other
    // per-name prefixes are not tried, so a new one that leaves less room for a name belongs in
    // this list.
    for (const std::string* prefix : {&Keys::CharacterLevel, &Keys::SkillLevel})
        if (!platform::SaveStore::IsValidIdentifier(Named(*prefix, name))) return false;
    return true;
}

bool SavedProgress::IsOwnFile(std::string_view name) {
    if (name == SettingsFileName) return true;
    for (const std::string* prefix : Keys::All())
        if (name.starts_with(*prefix)) return true;
    // RewardCounter is absent because it lives in the preference store, not in a file of its own
    // here. A new ExtraKeys value of the save store has to be added, or a reset would leave its
    // file behind.
    for (const std::string* prefix :
         {&ExtraKeys::CollectionPendingCards, &ExtraKeys::StatChoicesOwed, &ExtraKeys::BoughtSkillCharges})
        if (name.starts_with(*prefix)) return true;
    return false;
}

SavedProgress::SavedProgress(platform::SaveStore& store, platform::PreferenceStore& preferences)
    : _store(&store), _preferences(&preferences) {
    // Done at construction, so the preference store uses the journal before a Batch() of this
    // object can open.
    preferences.UseJournal(store.Journal());
    store.SetOwnFiles(&SavedProgress::IsOwnFile);
}

// The group lasts as long as the returned object: it has to be kept in a named variable, as a
// discarded one would close the group before the first write.
platform::SaveBatch SavedProgress::Batch() const { return platform::SaveBatch(*_store); }

SavedProgress::SavedProgress(platform::Engine& engine) : SavedProgress(engine.Store(), engine.Prefs()) {}

bool SavedProgress::SoundOn() const { return _store->LoadBool(Keys::SettingsSound, true); }
void SavedProgress::SetSoundOn(bool on) { _store->SaveBool(Keys::SettingsSound, on); }
bool SavedProgress::MusicOn() const { return _store->LoadBool(Keys::SettingsMusic, true); }
void SavedProgress::SetMusicOn(bool on) { _store->SaveBool(Keys::SettingsMusic, on); }
bool SavedProgress::VibrationOn() const { return _store->LoadBool(Keys::SettingsVibro, true); }
void SavedProgress::SetVibrationOn(bool on) { _store->SaveBool(Keys::SettingsVibro, on); }

// The key appears twice because it is both the range's prefix and, with no index or name to add,
// the whole identifier.
int SavedProgress::TotalLevel() const { return ReadInt(Keys::TotalLevel, Keys::TotalLevel, 0); }
void SavedProgress::SetTotalLevel(int level) { WriteInt(Keys::TotalLevel, Keys::TotalLevel, level); }
int SavedProgress::CurrentLevel() const { return ReadInt(Keys::CurrentLevel, Keys::CurrentLevel, 0); }
void SavedProgress::SetCurrentLevel(int layout) { WriteInt(Keys::CurrentLevel, Keys::CurrentLevel, layout); }
int SavedProgress::LevelStars(int level) const {
    return ReadInt(Keys::LevelStars, Indexed(Keys::LevelStars, level), 0);
}
void SavedProgress::SetLevelStars(int level, int stars) {
    WriteInt(Keys::LevelStars, Indexed(Keys::LevelStars, level), stars);
}

// The 10 starting coins apply only while nothing usable is stored; a purse saved as 0 reads as 0.
int SavedProgress::Coins() const { return ReadInt(Keys::TotalCoins, Keys::TotalCoins, StartingCoins); }
void SavedProgress::SetCoins(int coins) { WriteInt(Keys::TotalCoins, Keys::TotalCoins, coins); }

std::string SavedProgress::DeckCard(int slot) const { return _store->LoadString(DeckCardIdentifier(slot), ""); }
void SavedProgress::SetDeckCard(int slot, std::string_view name) {
    _store->SaveString(DeckCardIdentifier(slot), name);
}
bool SavedProgress::DeckIsEmpty() const {
    for (int slot = 0; slot < DeckSlots; ++slot)
        if (!DeckCard(slot).empty()) return false;
    return true;
}

std::string SavedProgress::InventoryCard(int slot) const {
    return _store->LoadString(InventoryCardIdentifier(slot), "");
}
void SavedProgress::SetInventoryCard(int slot, std::string_view name) {
    _store->SaveString(InventoryCardIdentifier(slot), name);
}
bool SavedProgress::FirstInventoryOpen() const { return _store->LoadBool(Keys::FirstInventoryOpen, false); }
void SavedProgress::SetFirstInventoryOpen(bool opened) { _store->SaveBool(Keys::FirstInventoryOpen, opened); }
bool SavedProgress::DeckSlotBought(int cost) const {
    return _store->LoadBool(DeckSlotBoughtIdentifier(cost), false);
}
void SavedProgress::SetDeckSlotBought(int cost, bool bought) {
    _store->SaveBool(DeckSlotBoughtIdentifier(cost), bought);
}

std::vector<std::string> SavedProgress::PendingCollectionCards() const {
    const std::string text = _store->LoadString(ExtraKeys::CollectionPendingCards, "");
    // An absent list ends here, because empty text is not JSON and would be set aside below as
    // bad.
    if (text.empty()) return {};
    auto list = platform::ParseJsonLimited(text);
    std::vector<std::string> names;
    if (!list.is_array()) {
        _store->SetAside(ExtraKeys::CollectionPendingCards,
                         fmt::format("holds {}, not a list of names; reading no names", platform::QuotedText(text, 60)));
        return names;
    }
    // Entries that are not strings are passed over without a log line: ["A",3,"B"] gives A and B
    // in that order.
    for (const auto& name : list)
        if (name.is_string()) names.push_back(name.get<std::string>());
    return names;
}
void SavedProgress::SetPendingCollectionCards(const std::vector<std::string>& names) {
    // An empty vector is saved as [], which reads back as no names. This dump() is strict and
    // throws on a name that is not valid UTF-8.
    _store->SaveString(ExtraKeys::CollectionPendingCards, nlohmann::json(names).dump());
}

int SavedProgress::CharacterLevel(std::string_view character) const {
    return ReadInt(Keys::CharacterLevel, Named(Keys::CharacterLevel, character), 1);
}
void SavedProgress::SetCharacterLevel(std::string_view character, int level) {
    WriteIntIfChanged(Keys::CharacterLevel, Named(Keys::CharacterLevel, character), level);
}
int SavedProgress::CharacterExperience(std::string_view character) const {
    return ReadInt(Keys::CharacterExperience, Named(Keys::CharacterExperience, character), 0);
}
void SavedProgress::SetCharacterExperience(std::string_view character, int experience) {
    WriteIntIfChanged(Keys::CharacterExperience, Named(Keys::CharacterExperience, character), experience);
}
// A stored health wins over authoredHealth, so a later change to the authored record does not
// reach a character that has already saved; the same goes for armor and damage.
int SavedProgress::CharacterHealth(std::string_view character, int authoredHealth) const {
    return ReadInt(Keys::CharacterHealth, Named(Keys::CharacterHealth, character), authoredHealth);
}
void SavedProgress::SetCharacterHealth(std::string_view character, int health) {
    WriteIntIfChanged(Keys::CharacterHealth, Named(Keys::CharacterHealth, character), health);
}
int SavedProgress::CharacterArmor(std::string_view character, int authoredArmor) const {
    return ReadInt(Keys::CharacterArmor, Named(Keys::CharacterArmor, character), authoredArmor);
}
void SavedProgress::SetCharacterArmor(std::string_view character, int armor) {
    WriteIntIfChanged(Keys::CharacterArmor, Named(Keys::CharacterArmor, character), armor);
}
int SavedProgress::CharacterDamage(std::string_view character, int authoredDamage) const {
    return ReadInt(Keys::CharacterDamage, Named(Keys::CharacterDamage, character), authoredDamage);
}
void SavedProgress::SetCharacterDamage(std::string_view character, int damage) {
    WriteIntIfChanged(Keys::CharacterDamage, Named(Keys::CharacterDamage, character), damage);
}
int SavedProgress::SkillCharges(std::string_view character) const {
    return ReadInt(Keys::TotalSkillCharges, Named(Keys::TotalSkillCharges, character), 0);
}
void SavedProgress::SetSkillCharges(std::string_view character, int charges) {
    WriteInt(Keys::TotalSkillCharges, Named(Keys::TotalSkillCharges, character), charges);
}
bool SavedProgress::LevelUpOwed(std::string_view character) const {
    return ReadPreference(Keys::CharacterNeedLevelUP, Named(Keys::CharacterNeedLevelUP, character), 0) == 1;
}
void SavedProgress::SetLevelUpOwed(std::string_view character, bool owed) {
    // A cleared flag is saved as 0, not removed, so the key stays among the entries that a
    // progress copy reads.
    WritePreference(Keys::CharacterNeedLevelUP, Named(Keys::CharacterNeedLevelUP, character), owed ? 1 : 0);
}

std::string SavedProgress::BoughtSkillChargesIdentifier(std::string_view character) {
    return Named(ExtraKeys::BoughtSkillCharges, character);
}
int SavedProgress::BoughtSkillCharges(std::string_view character) const {
    return ReadInt(ExtraKeys::BoughtSkillCharges, Named(ExtraKeys::BoughtSkillCharges, character), 0);
}
void SavedProgress::SetBoughtSkillCharges(std::string_view character, int bought) {
    WriteInt(ExtraKeys::BoughtSkillCharges, Named(ExtraKeys::BoughtSkillCharges, character), bought);
}

int SavedProgress::StatChoicesOwed(std::string_view character) const {
    return ReadInt(ExtraKeys::StatChoicesOwed, Named(ExtraKeys::StatChoicesOwed, character), 0);
}
void SavedProgress::SetStatChoicesOwed(std::string_view character, int owed) {
    WriteIntIfChanged(ExtraKeys::StatChoicesOwed, Named(ExtraKeys::StatChoicesOwed, character), owed);
}

int SavedProgress::SkillLevel(std::string_view skill) const {
    return ReadInt(Keys::SkillLevel, Named(Keys::SkillLevel, skill), 1);
}
void SavedProgress::SetSkillLevel(std::string_view skill, int level) {
    WriteInt(Keys::SkillLevel, Named(Keys::SkillLevel, skill), level);
}
bool SavedProgress::HasSkillLevel(std::string_view skill) const {
    // Asks for the raw text because SkillLevel answers 1 both for a stored 1 and for nothing
    // stored.
    return _store->LoadRaw(Named(Keys::SkillLevel, skill)).has_value();
}
// With 4 stored under the former name and nothing under the new one, 4 is written and the result
// is true; a second call finds the new name and returns false. The former value is left in the
// store. Since the level is read through SkillLevel, an out-of-range one carries over as 1.
bool SavedProgress::CarrySkillLevelOver(std::string_view formerName, std::string_view name) {
    if (_store->LoadRaw(Named(Keys::SkillLevel, name)) || !_store->LoadRaw(Named(Keys::SkillLevel, formerName)))
        return false;
    SetSkillLevel(name, SkillLevel(formerName));
    return true;
}
void SavedProgress::SetSkillChance(std::string_view skill, int chancePercent) {
    WriteInt(Keys::SkillChance, Named(Keys::SkillChance, skill), chancePercent);
}

int SavedProgress::CollectionCardNumber(int configuredNumber) const {
    return ReadInt(Keys::CollectionCardNumber, Keys::CollectionCardNumber, configuredNumber);
}
void SavedProgress::SetCollectionCardNumber(int number) { WriteInt(Keys::CollectionCardNumber, Keys::CollectionCardNumber, number); }
float SavedProgress::CollectionCardPercentage(float configuredPercentage) const {
    const float value = _store->LoadFloat(Keys::CollectionCardPercentage, configuredPercentage);
    // A stored NaN fails these comparisons and is set aside like a value out of range.
    if (value == configuredPercentage || (value >= 0 && value <= 100)) return value;
    _store->SetAside(Keys::CollectionCardPercentage,
                     fmt::format("holds {}, outside 0 to 100; reading the default {}", value, configuredPercentage));
    return configuredPercentage;
}
void SavedProgress::SetCollectionCardPercentage(float percentage) {
    // NaN is caught first because std::clamp would hand it back unchanged; 130 is saved as 100.
    _store->SaveFloat(Keys::CollectionCardPercentage, std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f));
}

// Until a step has been saved, configuredStep is returned as it is, even when it is below 0.
int SavedProgress::TutorialStep(int configuredStep) const {
    return ReadInt(Keys::TutorialStepNumber, Keys::TutorialStepNumber, configuredStep);
}
void SavedProgress::SetTutorialStep(int step) { WriteInt(Keys::TutorialStepNumber, Keys::TutorialStepNumber, step); }
bool SavedProgress::TutorialDopStepCompleted(int step) const {
    return _store->LoadBool(Indexed(Keys::TutorialDopStepCompleted, step), false);
}
void SavedProgress::SetTutorialDopStepCompleted(int step, bool completed) {
    _store->SaveBool(Indexed(Keys::TutorialDopStepCompleted, step), completed);
}

int SavedProgress::RewardCounter() const {
    return ReadPreference(ExtraKeys::RewardCounter, ExtraKeys::RewardCounter, 0);
}
void SavedProgress::SetRewardCounter(int value) {
    WritePreference(ExtraKeys::RewardCounter, ExtraKeys::RewardCounter, value);
}

// Opens no write group itself; a caller that needs both erasures to happen together, such as
// ProgressCopy::Apply, holds a Batch() around the call.
void SavedProgress::DeleteAll() {
    // A level-up still owed belongs to the progress erased here: kept, it would offer the fresh
    // level-1 character a free stat choice. The reward counter stays.
    _preferences->RemoveStartingWith(Keys::CharacterNeedLevelUP);
    _store->DeleteAll();
}
// The event belongs to the save store, so subscriptions outlast this object and are shared by
// every SavedProgress over that store.
platform::Event<>& SavedProgress::Erased() { return _store->Erased(); }

}  // namespace progress
