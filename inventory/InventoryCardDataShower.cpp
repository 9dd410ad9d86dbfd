/*
 * Fills the details panel from a card and animates it between a filled and an empty state. SetCard
 * reads the card's character, hands the values to ShowValues and passes the skills, name and card
 * on to the rows, the charge counter and the shop; ShowEmpty reverses the display. Both states run
 * their animations through the two helpers below, which replace the tweens of a node, so the
 * latest call decides how each value ends. Widgets that are not set or no longer live are skipped.
 */
#include "inventory/InventoryCardDataShower.h"

#include <optional>

#include <fmt/format.h>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCard.h"
#include "battle/PlayerSkill.h"
#include "inventory/InventorySkillShower.h"
#include "inventory/SkillChargeShop.h"
#include "inventory/SkillsChargesCounter.h"
#include "inventory/TutorialCalls.h"
#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace inventory {

namespace {

constexpr int CardPickedTutorialStep = 3;

// Every change of a value's scale or alpha stops the one still running on it: a value that pops in
// and is put away at once must end away.
void ScaleTo(platform::Engine& engine, platform::Node& node, float scale, double duration,
             std::optional<float> from = std::nullopt) {
    engine.Tweens().Kill(node);
    auto& tween = engine.Tweens().Scale(node, scale, duration);
    if (from) tween.From(*from);
}

// Fades an image's alpha to `alpha` over `duration`, from `from` when given.
void FadeImage(platform::Engine& engine, platform::Image& image, float alpha, double duration,
               std::optional<float> from = std::nullopt) {
    // The getter and setter run on later frames, when the image may already be destroyed, so they
    // hold it weakly and do nothing to a dead one.
    platform::Weak<platform::Image> weak(&image);
    // The fade is registered on the image's node, so killing by node is what finds an earlier
    // fade.
    engine.Tweens().Kill(image.GetNode());
    auto& tween = engine.Tweens().Float(
        image.GetNode(), [weak] { return weak ? weak->Alpha() : 0.0f; },
        [weak](float value) {
            if (weak) weak->SetAlpha(value);
        },
        alpha, duration);
    if (from) tween.From(*from);
}

}  // namespace

void InventoryCardDataShower::SetCard(battle::PlayerCard* playerCard) {
    // Runs before the card is looked at, so the step is reported on every call, whatever the card
    // holds.
    TutorialCalls::CompleteStep(CardPickedTutorialStep);
    if (auto* preTitle = _preTitleText.Get()) ScaleTo(GetEngine(), preTitle->GetNode(), 0, 0.1);
    _selectedCard = playerCard;
    const battle::CharacterDataSO* character = playerCard ? playerCard->CharacterData() : nullptr;
    if (!character) return;
    ShowValues(character->Name(), character->TotalHealth(), character->CurrentArmor(), character->Level(),
               character->Experience(), character->ExperienceStep(), character->CurrentDamage(),
               character->IconSprite());
    const auto& skills = playerCard->CurrentSkills();
    // Walks the rows, not the skills: with 3 rows and 2 skills, rows 0 and 1 get a skill and row 2
    // gets null, so it is not left with the previous card's skill. Skills beyond the number of
    // rows are not shown.
    for (std::size_t i = 0; i < _skillsShowers.size(); ++i)
        if (auto* row = _skillsShowers[i].Get()) row->ShowSkill(i < skills.size() ? skills[i].Get() : nullptr);
    if (auto* counter = _skillsChargesCounter.Get()) counter->SetCharacterName(character->Name());
    if (auto* shop = _skillChargeShop.Get()) shop->SetCard(playerCard);
}

void InventoryCardDataShower::ShowValues(const std::string& name, int health, int armor, int level, int exp,
                                         int expStep, int damage, const std::string& iconSprite) {
    // The goal grows with the level: level 3 with a step of 50 needs 150, so 75 experience reads
    // "Exp: 75/150" and fills half of the bar.
    const int needed = level * expStep;
    if (auto* t = _nameText.Get()) t->SetText(name);
    if (auto* t = _levelText.Get()) t->SetText(fmt::format("LVL {0}", level));
    if (auto* t = _expText.Get()) t->SetText(fmt::format("Exp: {0}/{1}", exp, needed));
    if (auto* t = _healthText.Get()) t->SetText(fmt::format("Health: {0}", health));
    if (auto* t = _armorText.Get()) t->SetText(fmt::format("Armor: {0}", armor));
    if (auto* t = _damageText.Get()) t->SetText(fmt::format("Damage: {0}", damage));
    auto& engine = GetEngine();
    // The start at 0 is given explicitly, so the values pop in anew even when another card was
    // already on show at full scale.
    for (platform::Text* text : ValueTexts()) ScaleTo(engine, text->GetNode(), 1, 0.3, 0.0f);
    if (auto* icon = _iconImage.Get()) {
        icon->SetPicture(iconSprite);
        FadeImage(engine, *icon, 1, 0.3, 0.0f);
    }
    if (auto* bar = _expFillImage.Get())
        bar->SetFillAmount(static_cast<float>(exp) / static_cast<float>(needed));
}

void InventoryCardDataShower::ShowEmpty() {
    auto& engine = GetEngine();
    if (auto* preTitle = _preTitleText.Get()) ScaleTo(engine, preTitle->GetNode(), 1, 0.3);
    // No start value is given, so a value caught halfway through its pop shrinks from the scale it
    // has reached instead of jumping to full size first.
    for (platform::Text* text : ValueTexts()) ScaleTo(engine, text->GetNode(), 0, 0.1);
    if (auto* icon = _iconImage.Get()) FadeImage(engine, *icon, 0, 0.1);
    for (auto& row : _skillsShowers)
        if (row) row->ClearFields();
    if (auto* counter = _skillsChargesCounter.Get()) counter->HideValues();
    if (auto* shop = _skillChargeShop.Get()) shop->HideValues();
}

// Collects the labels that pop in and out together. The pre-title is left out because it moves the
// opposite way. The pointers are meant for use at once: they do not keep the labels alive.
std::vector<platform::Text*> InventoryCardDataShower::ValueTexts() const {
    std::vector<platform::Text*> texts;
    for (const auto* weak : {&_nameText, &_levelText, &_expText, &_healthText, &_armorText, &_damageText})
        if (platform::Text* text = weak->Get()) texts.push_back(text);
    return texts;
}

DECK_MEMBERS(InventoryCardDataShower,
    DECK_SCENE_FIELD(_preTitleText),
    DECK_SCENE_FIELD(_nameText),
    DECK_SCENE_FIELD(_levelText),
    DECK_SCENE_FIELD(_expText),
    DECK_FIELD(_healthText),
    DECK_FIELD(_armorText),
    DECK_FIELD(_damageText),
    DECK_SCENE_FIELD(_iconImage),
    DECK_SCENE_FIELD(_expFillImage),
    DECK_SCENE_FIELD(_skillsShowers),
    DECK_SCENE_FIELD(_skillsChargesCounter),
    DECK_SCENE_FIELD(_skillChargeShop),
    DECK_FIELD(_selectedCard))

}  // namespace inventory
