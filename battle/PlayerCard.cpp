/*
 * Holds the battle health of one hero and shows the numbers of its character record, which keeps
 * level and experience. Creation loads that record before health, skills and the bar fill are
 * taken from it. A gain of experience waits in a list for 0.8 s, then ApplyGain writes it to the
 * record and redraws the card; gains still waiting when the card is destroyed are applied at once,
 * without display. Deaths, level-ups and owed stat choices are reported through events.
 */
#include "battle/PlayerCard.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "battle/CharacterDataSO.h"
#include "battle/Leveling.h"
#include "battle/PlayerSkill.h"
#include "battle/PlayerSkillTemplate.h"
#include "battle/SkillDataSO.h"
#include "feedback/SkillsShower.h"
#include "platform/ClampedMath.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"

namespace battle {
namespace {

// The experience bar's fill for the character's present level and experience.
float BarFill(const CharacterDataSO& character) {
    return ExperienceBarFill(character.Experience(), character.Level(), character.ExperienceStep());
}

// The experience that passes the character's present level.
int Threshold(const CharacterDataSO& character) {
    return LevelUpThreshold(character.Level(), character.ExperienceStep());
}

}  // namespace

void PlayerCard::OnCreated() {
    // Without a record the card stays unfilled, and the delayed level-up check is not scheduled
    // either.
    if (!_characterData) return;
    const progress::SavedProgress progress(GetEngine());
    _characterData->Load(progress);
    for (const auto* skillTemplate : _characterData->Skills())
        if (skillTemplate && skillTemplate->SkillData()) skillTemplate->SkillData()->Load(progress);

    _currentLivesCount = _characterData->TotalHealth();
    if (_iconImage) _iconImage->SetPicture(_characterData->IconSprite());

    auto& engine = GetEngine();
    for (const auto* skillTemplate : _characterData->Skills()) {
        if (!skillTemplate) continue;
        platform::Node* copy = engine.Instantiate(*skillTemplate, &GetNode());
        // A copy that carries no PlayerSkill leaves an empty entry, which TryUseSkill passes over.
        _currentSkills.emplace_back(copy->GetBehaviour<PlayerSkill>());
    }

    TweenBarFill();
    UpdateView();
    Invoke(1, [this] { CheckForLevelUp(); });
}

// The target fill is computed at the call, so this has to run after the record has changed: level
// 2 with a step of 50 and 30 experience gives 30 / 100 = 0.3. The tween lasts 0.5 s with its delay
// and reaches the bar through a weak reference, because the image may be gone by then.
void PlayerCard::TweenBarFill() {
    platform::Image* bar = _lvlBarImage.Get();
    if (!bar) return;
    platform::Weak<platform::Image> weakBar(bar);
    GetEngine()
        .Tweens()
        .Float(
            bar->GetNode(), [weakBar] { return weakBar ? weakBar->FillAmount() : 0.0f; },
            [weakBar](float fill) {
                if (weakBar) weakBar->SetFillAmount(fill);
            },
            BarFill(*_characterData), 0.3)
        .SetDelay(0.2);
}

void PlayerCard::UpdateView() {
    if (!_characterData) return;
    if (_livesText) _livesText->SetText(std::to_string(_currentLivesCount));
    if (_levelText) _levelText->SetText(fmt::format("{0} lv", _characterData->Level()));
    if (_damageText) _damageText->SetText(fmt::format("{0}", _characterData->CurrentDamage()));
    if (_armorText) _armorText->SetText(fmt::format("{0}", _characterData->CurrentArmor()));
}

void PlayerCard::TakeDamage(int damage) {
    // Health may go below 0: 3 minus 5 leaves -2, which counts as dead just as 0 does.
    _currentLivesCount = platform::ClampedSub(_currentLivesCount, damage);
    if (_currentLivesCount > 0) {
        GetEngine().Tweens().ShakeRotation(GetNode(), 0.5, 20, 7, 90, false);
        UpdateView();
    } else {
        Died.Raise(this);
    }
}

void PlayerCard::AddHealth(int value) {
    // With a total of 10, healing 5 at 8 health gives 10.
    _currentLivesCount = std::min(platform::ClampedAdd(_currentLivesCount, value), _characterData->TotalHealth());
    UpdateView();
}

void PlayerCard::AddBonusDamage() {
    _characterData->AddBonusDamage();
    UpdateView();
}

void PlayerCard::AddBonusHealth() {
    _characterData->AddBonusLives();
    // A health bonus also heals the card fully, so the total is read after the bonus has been
    // added to it.
    _currentLivesCount = _characterData->TotalHealth();
    UpdateView();
}

void PlayerCard::AddStatsDamage() {
    progress::SavedProgress progress(GetEngine());
    // Stat choices are handed the saved progress, unlike the bonuses above, which GameDeck drops
    // when the scene ends.
    _characterData->AddStatsDamage(progress);
    UpdateView();
}

void PlayerCard::AddStatsArmor() {
    progress::SavedProgress progress(GetEngine());
    _characterData->AddStatsArmor(progress);
    UpdateView();
}

void PlayerCard::AddExpirience(int count, bool useSave) {
    CharacterDataSO* character = _characterData;
    int newExp = platform::ClampedAdd(character->Experience(), count);
    int threshold = Threshold(*character);
    // Kept with the gain, so that LevelUpSettled later follows exactly those gains for which
    // LevelUpComing was raised. Gains with `useSave` raise neither.
    bool announced = !useSave && newExp >= threshold;
    if (announced) LevelUpComing.Raise(*this);

    int id = _nextGainId++;
    _pendingGains.push_back({id, count, newExp, useSave, announced});
    // The wait runs in real time, so a changed time scale does not stretch it.
    Invoke(
        0.8,
        [this, id] {
            // Looked up by id because positions in the list shift as earlier gains are erased. The
            // gain is copied and erased before it is applied, so it cannot be applied a second
            // time by OnDestroyed.
            auto it = std::find_if(_pendingGains.begin(), _pendingGains.end(),
                                   [id](const PendingGain& g) { return g.id == id; });
            if (it == _pendingGains.end()) return;
            PendingGain gain = *it;
            _pendingGains.erase(it);
            ApplyGain(gain, true);
        },
        platform::TimeKind::Real);
}

void PlayerCard::ApplyGain(const PendingGain& gain, bool cardShown) {
    auto& engine = GetEngine();
    progress::SavedProgress progress(engine);
    // The level-up record and the gain (level, charges, owed choice, experience) go together.
    auto batch = progress.Batch();
    CharacterDataSO* character = _characterData;
    // A null bar switches off both scale tweens when the card is not shown.
    platform::Image* bar = cardShown ? _lvlBarImage.Get() : nullptr;
    if (bar) engine.Tweens().Scale(bar->GetNode(), ExperiencePulseScale, 0.2);
    // A card that is going away updates the record quietly: its log lines tell of the display.
    if (cardShown) platform::Log::Info(fmt::format("add EXP_0 {0}", gain.newExp));
    // Tested before AddExperience, which can raise the level and with it the threshold: at level 1
    // with a step of 50, 60 experience passes 50, while level 2 would ask for 100.
    if (gain.newExp >= Threshold(*character)) {
        if (gain.useSave || !cardShown) {
            // A level-up that is not shown now is recorded under the character's name;
            // CheckForLevelUp finds it when a card of that character is next created.
            progress.SetLevelUpOwed(character->Name(), true);
            if (cardShown) platform::Log::Info("SAVE " + character->Name());
        } else {
            ShowLevelUp();
        }
    }
    character->AddExperience(gain.count, progress);
    // The card reads its new level as "Level UP" shows, not only once a stat is chosen.
    if (cardShown) UpdateView();
    if (cardShown) TweenBarFill();
    if (bar) engine.Tweens().Scale(bar->GetNode(), 1.0f, 0.5).SetDelay(0.5);
    if (cardShown)
        platform::Log::Info(
            fmt::format("add EXP_1 {0}", gain.newExp / Threshold(*character)));
    // Raised for a card that is going away as well, so that a listener waiting since LevelUpComing
    // is not left waiting.
    if (gain.announced) LevelUpSettled.Raise(*this);
}

void PlayerCard::OnDestroyed() {
    // The list is emptied before the loop starts, so the member holds no gain while ApplyGain
    // raises its events.
    for (const PendingGain& gain : std::exchange(_pendingGains, {})) ApplyGain(gain, false);
}

void PlayerCard::CheckForLevelUp() {
    progress::SavedProgress progress(GetEngine());
    // The record and the stored count are not added up: a count of 2 with a record offers 2
    // choices, a count of 0 with a record offers 1.
    const bool recorded = progress.LevelUpOwed(_characterData->Name());
    // A record without a stored owed choice (a store written before owed choices were saved)
    // still offers one.
    const int owed = std::max(_characterData->StatChoicesOwed(progress), recorded ? 1 : 0);
    if (owed > 0) StatChoicesOwed.Raise(*this, owed);
    if (recorded) progress.SetLevelUpOwed(_characterData->Name(), false);
}

void PlayerCard::ShowLevelUp() {
    feedback::SkillsShower* skillsShower = feedback::SkillsShower::Instance();
    // Needs both the shower and at least one listener. With either missing, the text, the effect
    // and the event are all left out, while ApplyGain still adds the experience to the record.
    if (!skillsShower || LevelUpShown.SubscriberCount() == 0) return;
    if (_levelText)
        GetEngine().Tweens().PunchScale(_levelText->GetNode(), platform::Vec3::Uniform(0.3f), 0.5, 3, 1);
    if (_levelUpFX) _levelUpFX->Play();
    skillsShower->ShowDamageHP("Level UP", GetNode(), 0);
    LevelUpShown.Raise(*this);
}

// Skills draw one after another in list order, and the first that fires ends the search, so at
// most one skill is returned per call and earlier skills take precedence.
PlayerSkill* PlayerCard::TryUseSkill() {
    for (auto& weakSkill : _currentSkills) {
        PlayerSkill* skill = weakSkill.Get();
        // A skill that is gone or has no data is passed over without a draw.
        if (!skill || !skill->SkillData()) continue;
        int draw = platform::Random::Range(0, 100);
        if (skill->SkillData()->TotalChance() >= draw) return skill;
    }
    return nullptr;
}

DECK_MEMBERS(PlayerCard,
    DECK_SCENE_FIELD(_characterData),
    DECK_SCENE_FIELD(_livesText),
    DECK_SCENE_FIELD(_damageText),
    DECK_SCENE_FIELD(_armorText),
    DECK_SCENE_FIELD(_iconImage),
    DECK_SCENE_FIELD(_levelText),
    DECK_SCENE_FIELD(_lvlBarImage),
    DECK_SCENE_FIELD(_levelUpFX),
    DECK_FIELD(_currentLivesCount),
    DECK_FIELD(_currentSkills),
    DECK_PROPERTY(CurrentLivesCount),
    DECK_PROPERTY(CharacterData))

}  // namespace battle
