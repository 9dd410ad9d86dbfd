#include "progress/SavedProgress.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"
#include "progress/ExtraKeys.h"
#include "progress/Keys.h"

namespace progress {
namespace {

std::string Indexed(const std::string& prefix, int index) { return prefix + std::to_string(index); }

std::string Named(const std::string& prefix, std::string_view name) { return prefix + std::string(name); }

}  // namespace

std::string SavedProgress::DeckCardIdentifier(int slot) { return Indexed(Keys::DeckCard, slot); }
std::string SavedProgress::InventoryCardIdentifier(int slot) { return Indexed(Keys::InventoryCard, slot); }
std::string SavedProgress::DeckSlotBoughtIdentifier(int cost) { return Indexed(Keys::InventorySlotLock, cost); }
std::string SavedProgress::SkillChargesIdentifier(std::string_view character) {
    return Named(Keys::TotalSkillCharges, character);
}

bool SavedProgress::IsStorableName(std::string_view name) {
    for (const std::string* prefix : {&Keys::CharacterLevel, &Keys::SkillLevel})
        if (!platform::SaveStore::IsValidIdentifier(Named(*prefix, name))) return false;
    return true;
}

SavedProgress::SavedProgress(platform::SaveStore& store, platform::PreferenceStore& preferences)
    : _store(&store), _preferences(&preferences) {}

SavedProgress::SavedProgress(platform::Engine& engine) : SavedProgress(engine.Store(), engine.Prefs()) {}

bool SavedProgress::SoundOn() const { return _store->LoadBool(Keys::SettingsSound, true); }
void SavedProgress::SetSoundOn(bool on) { _store->SaveBool(Keys::SettingsSound, on); }
bool SavedProgress::MusicOn() const { return _store->LoadBool(Keys::SettingsMusic, true); }
void SavedProgress::SetMusicOn(bool on) { _store->SaveBool(Keys::SettingsMusic, on); }
bool SavedProgress::VibrationOn() const { return _store->LoadBool(Keys::SettingsVibro, true); }
void SavedProgress::SetVibrationOn(bool on) { _store->SaveBool(Keys::SettingsVibro, on); }

int SavedProgress::TotalLevel() const { return _store->LoadInt(Keys::TotalLevel, 0); }
void SavedProgress::SetTotalLevel(int level) { _store->SaveInt(Keys::TotalLevel, level); }
int SavedProgress::CurrentLevel() const { return _store->LoadInt(Keys::CurrentLevel, 0); }
void SavedProgress::SetCurrentLevel(int layout) { _store->SaveInt(Keys::CurrentLevel, layout); }
int SavedProgress::LevelStars(int level) const { return _store->LoadInt(Indexed(Keys::LevelStars, level), 0); }
void SavedProgress::SetLevelStars(int level, int stars) { _store->SaveInt(Indexed(Keys::LevelStars, level), stars); }

int SavedProgress::Coins() const { return _store->LoadInt(Keys::TotalCoins, StartingCoins); }
void SavedProgress::SetCoins(int coins) { _store->SaveInt(Keys::TotalCoins, coins); }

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
    if (text.empty()) return {};
    auto list = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> names;
    if (!list.is_array()) {
        platform::Log::Error("'" + ExtraKeys::CollectionPendingCards + "' does not hold a list of names");
        return names;
    }
    for (const auto& name : list)
        if (name.is_string()) names.push_back(name.get<std::string>());
    return names;
}
void SavedProgress::SetPendingCollectionCards(const std::vector<std::string>& names) {
    _store->SaveString(ExtraKeys::CollectionPendingCards, nlohmann::json(names).dump());
}

int SavedProgress::CharacterLevel(std::string_view character) const {
    return _store->LoadInt(Named(Keys::CharacterLevel, character), 1);
}
void SavedProgress::SetCharacterLevel(std::string_view character, int level) {
    _store->SaveIntIfChanged(Named(Keys::CharacterLevel, character), level);
}
int SavedProgress::CharacterExperience(std::string_view character) const {
    return _store->LoadInt(Named(Keys::CharacterExperience, character), 0);
}
void SavedProgress::SetCharacterExperience(std::string_view character, int experience) {
    _store->SaveIntIfChanged(Named(Keys::CharacterExperience, character), experience);
}
int SavedProgress::CharacterHealth(std::string_view character, int authoredHealth) const {
    return _store->LoadInt(Named(Keys::CharacterHealth, character), authoredHealth);
}
void SavedProgress::SetCharacterHealth(std::string_view character, int health) {
    _store->SaveIntIfChanged(Named(Keys::CharacterHealth, character), health);
}
int SavedProgress::CharacterArmor(std::string_view character, int authoredArmor) const {
    return _store->LoadInt(Named(Keys::CharacterArmor, character), authoredArmor);
}
void SavedProgress::SetCharacterArmor(std::string_view character, int armor) {
    _store->SaveIntIfChanged(Named(Keys::CharacterArmor, character), armor);
}
int SavedProgress::CharacterDamage(std::string_view character, int authoredDamage) const {
    return _store->LoadInt(Named(Keys::CharacterDamage, character), authoredDamage);
}
void SavedProgress::SetCharacterDamage(std::string_view character, int damage) {
    _store->SaveIntIfChanged(Named(Keys::CharacterDamage, character), damage);
}
int SavedProgress::SkillCharges(std::string_view character) const {
    return _store->LoadInt(SkillChargesIdentifier(character), 0);
}
void SavedProgress::SetSkillCharges(std::string_view character, int charges) {
    _store->SaveInt(SkillChargesIdentifier(character), charges);
}
bool SavedProgress::LevelUpOwed(std::string_view character) const {
    return _preferences->GetInt(Named(Keys::CharacterNeedLevelUP, character), 0) == 1;
}
void SavedProgress::SetLevelUpOwed(std::string_view character, bool owed) {
    _preferences->SetInt(Named(Keys::CharacterNeedLevelUP, character), owed ? 1 : 0);
}

int SavedProgress::SkillLevel(std::string_view skill) const {
    return _store->LoadInt(Named(Keys::SkillLevel, skill), 1);
}
void SavedProgress::SetSkillLevel(std::string_view skill, int level) {
    _store->SaveInt(Named(Keys::SkillLevel, skill), level);
}
void SavedProgress::SetSkillChance(std::string_view skill, int chancePercent) {
    _store->SaveInt(Named(Keys::SkillChance, skill), chancePercent);
}

int SavedProgress::CollectionCardNumber(int configuredNumber) const {
    return _store->LoadInt(Keys::CollectionCardNumber, configuredNumber);
}
void SavedProgress::SetCollectionCardNumber(int number) { _store->SaveInt(Keys::CollectionCardNumber, number); }
float SavedProgress::CollectionCardPercentage(float configuredPercentage) const {
    return _store->LoadFloat(Keys::CollectionCardPercentage, configuredPercentage);
}
void SavedProgress::SetCollectionCardPercentage(float percentage) {
    _store->SaveFloat(Keys::CollectionCardPercentage, percentage);
}

int SavedProgress::TutorialStep(int configuredStep) const {
    return _store->LoadInt(Keys::TutorialStepNumber, configuredStep);
}
void SavedProgress::SetTutorialStep(int step) { _store->SaveInt(Keys::TutorialStepNumber, step); }
bool SavedProgress::TutorialDopStepCompleted(int step) const {
    return _store->LoadBool(Indexed(Keys::TutorialDopStepCompleted, step), false);
}
void SavedProgress::SetTutorialDopStepCompleted(int step, bool completed) {
    _store->SaveBool(Indexed(Keys::TutorialDopStepCompleted, step), completed);
}

int SavedProgress::RewardCounter() const { return _preferences->GetInt(ExtraKeys::RewardCounter, 0); }
void SavedProgress::SetRewardCounter(int value) { _preferences->SetInt(ExtraKeys::RewardCounter, value); }

void SavedProgress::DeleteAll() { _store->DeleteAll(); }
platform::Event<>& SavedProgress::Erased() { return _store->Erased(); }

}  // namespace progress
