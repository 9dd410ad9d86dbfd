// The player card: creation from its template, hits and death, healing and bonuses, the skill
// draw, and experience with its delayed, real-time level-up (shown at once in battle, recorded
// for the next card from the win window).
#include "battle/PlayerCard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/PlayerSkill.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/ui/Image.h"
#include "progress/Keys.h"
#include "battle/BattleTestSupport.h"
#include "support/TestEngine.h"

namespace battle {
namespace {

using battle_test::HeroSpec;
using battle_test::SkillSpec;

// Each test builds a scene, creates cards from the templates in _content and drives them frame by
// frame, then reads the labels, the stores and the combat displays to see what a call did. The
// character records live in _content and not in the card, so a test can hold a record and watch
// the card change it. Saved progress has to be written before Create, because creating a card
// loads the record from the store. The expected times rest on 60 frames a second, so 48 frames are
// 0.8 s.
class PlayerCardTest : public ::testing::Test {
protected:
    // A scene holding the combat displays (unless told otherwise) and a node for the cards.
    void StartScene(bool withDisplays = true) {
        _engine.StartScene("GameScene", [this, withDisplays](platform::Scene& scene) {
            if (withDisplays) _displays = battle_test::AddDisplays(*scene.CreateRoot("Services"));
            _holder = scene.CreateRoot("Cards");
        });
    }
    // StartScene must have set _holder and AddHero must have registered the name before this is
    // called. The reference is good until the card's node is destroyed or its scene is left.
    PlayerCard& Create(const std::string& name = "Knight") {
        platform::Node* node = _engine->Instantiate(_content.Template(name), _holder);
        return *node->GetBehaviour<PlayerCard>();
    }
    void SaveProgress(const std::string& name, int level, int experience) {
        _engine->Store().SaveInt(progress::Keys::CharacterLevel + name, level);
        _engine->Store().SaveInt(progress::Keys::CharacterExperience + name, experience);
    }
    // The fallback of -1 keeps three states apart: nothing was ever recorded (-1), a level-up is
    // owed to the next card (1), and the owed one has been dealt with (0).
    int PendingLevelUp(const std::string& name = "Knight") {
        return _engine->Prefs().GetInt(progress::Keys::CharacterNeedLevelUP + name, -1);
    }
    static std::string Text(const platform::Weak<platform::Text>& text) { return text->GetText(); }

    // Declared first: the records outlive the scenes that point at them.
    battle_test::BattleContent _content;
    testing_support::TestEngine _engine;
    battle_test::Displays _displays;
    platform::Node* _holder = nullptr;
};

TEST_F(PlayerCardTest, CreationLoadsCharacterAndSkillsAndFillsTheView) {
    CharacterDataSO& knight =
        _content.AddHero({.health = 8, .healthStep = 2, .damage = 4, .armor = 1, .experienceStep = 10,
                          .skills = {{"Slash"}, {"Guard"}}});
    SaveProgress("Knight", 2, 5);
    // Guard gets a stored level and Slash none, so the level of 3 checked below can come only from
    // the store.
    _engine->Store().SaveInt(progress::Keys::SkillLevel + "Guard", 3);
    StartScene();
    _engine.Frames(1);
    PlayerCard& card = Create();

    EXPECT_EQ(knight.Level(), 2) << "the record is loaded when the card is created";
    EXPECT_EQ(card.CurrentLivesCount(), 12);  // 8 + 2 x 2
    EXPECT_EQ(Text(card._livesText), "12");
    EXPECT_EQ(Text(card._levelText), "2 lv");
    EXPECT_EQ(Text(card._damageText), "4");
    EXPECT_EQ(Text(card._armorText), "1");
    EXPECT_EQ(card._iconImage->Picture(), "emoji:🛡️");

    ASSERT_EQ(card.CurrentSkills().size(), 2u);
    EXPECT_EQ(card.CurrentSkills()[0]->SkillData()->Name(), "Slash");
    EXPECT_EQ(card.CurrentSkills()[1]->SkillData()->Name(), "Guard");
    EXPECT_EQ(card.CurrentSkills()[1]->SkillData()->Level(), 3) << "skill records are loaded too";
    // The parent check tells the card's own skill copies from the shared templates they are made
    // from.
    EXPECT_EQ(card.CurrentSkills()[0]->GetNode().Parent(), &card.GetNode()) << "copies live under the card";

    // The bar fills to 5 / (10 x 2) over 0.3 s after 0.2 s.
    _engine.Frames(12);
    // Twelve frames are 0.2 s, just the delay, so the fill has not moved yet.
    EXPECT_FLOAT_EQ(card._lvlBarImage->FillAmount(), 0);
    // This makes 29 frames in all, one short of the 0.5 s at which the fill ends. The bar must
    // still be below 0.25 here and reach it on the next frame, which pins the duration from both
    // sides.
    _engine.Frames(17);
    EXPECT_LT(card._lvlBarImage->FillAmount(), 0.25f);
    _engine.Frames(1);
    EXPECT_FLOAT_EQ(card._lvlBarImage->FillAmount(), 0.25f);
}

TEST_F(PlayerCardTest, TemplateBuildsATappableCardWithEveryPartWired) {
    _content.AddHero({});
    StartScene();
    PlayerCard& card = Create();
    platform::Node& root = card.GetNode();
    EXPECT_EQ(root.Size(), (platform::Vec2{240, 330}));
    EXPECT_TRUE(root.CatchesTaps()) << "the node that carries the card catches its taps";
    for (auto& child : root.Children()) EXPECT_FALSE(child->CatchesTaps()) << child->Name();
    // The loop runs over pointers to the card's own text references. Each is asserted to be set
    // before it is followed, so a part left unwired ends the test instead of crashing it.
    for (const auto* text : {&card._livesText, &card._damageText, &card._armorText, &card._levelText}) {
        ASSERT_TRUE(*text);
        EXPECT_EQ((*text)->GetNode().Parent(), &root);
        EXPECT_GE((*text)->FontSize(), 36);
    }
    ASSERT_TRUE(card._iconImage);
    ASSERT_TRUE(card._lvlBarImage);
    EXPECT_EQ(card._lvlBarImage->GetFillMethod(), platform::FillMethod::Horizontal);
    ASSERT_TRUE(card._levelUpFX);
    EXPECT_EQ(card._levelUpFX->GetNode().Parent(), &root);
}

// One hit on a fresh card of 10 lives. The count may go below zero, as 10 - 15 = -5 shows, while
// textAfter stays "10" for both deadly hits because a dying card leaves its label as it was.
struct HitCase {
    int damage;
    bool dies;
    int livesAfter;
    const char* textAfter;
};

TEST_F(PlayerCardTest, HitsKillAtZeroAndShakeAboveIt) {
    _content.AddHero({.health = 10});
    StartScene();
    // The cases sit on both sides of the limit: 10 damage leaves exactly 0 and kills, 9 leaves 1
    // and does not. A hit of 0 takes no lives but still counts as a survived hit, so the card
    // shakes.
    for (HitCase c : {HitCase{10, true, 0, "10"}, HitCase{9, false, 1, "1"}, HitCase{0, false, 10, "10"},
                      HitCase{15, true, -5, "10"}}) {
        SCOPED_TRACE(c.damage);
        PlayerCard& card = Create();
        std::vector<PlayerCard*> died;
        // The list records who died and how often. Comparing it with a one-element list below
        // therefore also fails if Died is raised twice for one hit.
        card.Died.Subscribe([&](PlayerCard* dead) { died.push_back(dead); });
        card.TakeDamage(c.damage);

        EXPECT_EQ(card.CurrentLivesCount(), c.livesAfter);
        EXPECT_EQ(Text(card._livesText), c.textAfter);
        EXPECT_EQ(died, c.dies ? std::vector<PlayerCard*>{&card} : std::vector<PlayerCard*>{});
        float largestTurn = 0;
        // The largest angle over 29 frames is kept, because a shake swings through zero and a
        // single sample could miss it. Frame 30 is the 0.5 s mark, where the rotation must be back
        // at 0.
        for (int frame = 0; frame < 29; ++frame) {
            _engine.Frames(1);
            largestTurn = std::max(largestTurn, std::fabs(card.GetNode().LocalRotation().z));
        }
        EXPECT_EQ(largestTurn > 1, !c.dies) << "only a surviving card shakes";
        _engine.Frames(1);
        EXPECT_FLOAT_EQ(card.GetNode().LocalRotation().z, 0) << "the shake ends where it began after 0.5 s";
        // The card is removed before the next case makes its own, so cards do not pile up under
        // the holder.
        _engine->Destroy(&card.GetNode());
    }
}

TEST_F(PlayerCardTest, HealingStopsAtTotalHealthIncludingBonus) {
    CharacterDataSO& knight = _content.AddHero({.health = 10});
    StartScene();
    PlayerCard& card = Create();
    // 10 + 5 would be 15, but the total health of 10 caps it.
    card.AddHealth(5);
    EXPECT_EQ(card.CurrentLivesCount(), 10) << "a card at full health stays there";

    // 10 - 7 leaves 3, and healing 2 gives 5, well below the cap, so the full amount counts.
    card.TakeDamage(7);
    card.AddHealth(2);
    EXPECT_EQ(card.CurrentLivesCount(), 5);

    card.AddBonusHealth();  // a lives bonus heals fully and raises the maximum by one
    EXPECT_EQ(knight.TotalHealth(), 11);
    EXPECT_EQ(card.CurrentLivesCount(), 11);
    EXPECT_EQ(Text(card._livesText), "11");

    // 11 - 6 leaves 5, and healing 100 stops at 11. The cap is the raised maximum, not the
    // authored 10.
    card.TakeDamage(6);
    card.AddHealth(100);
    EXPECT_EQ(card.CurrentLivesCount(), 11);
    EXPECT_EQ(Text(card._livesText), "11");
}

TEST_F(PlayerCardTest, StatUpgradesAreSavedBonusesAreNot) {
    _content.AddHero({.damage = 3, .armor = 1});
    StartScene();
    PlayerCard& card = Create();
    card.AddStatsArmor();
    EXPECT_EQ(Text(card._armorText), "2");
    EXPECT_EQ(_engine->Store().LoadInt(progress::Keys::CharacterArmor + "Knight", 0), 2);
    // The label shows 3 + 1 = 4 while the store holds the base damage of 3. The load falls back to
    // 0, so reading 3 also shows that the base value has been written by now.
    card.AddBonusDamage();
    EXPECT_EQ(Text(card._damageText), "4");
    EXPECT_EQ(_engine->Store().LoadInt(progress::Keys::CharacterDamage + "Knight", 0), 3) << "the bonus is not saved";
    // The saved base goes from 3 to 4, and the unsaved bonus of 1 still counts on top, which gives
    // the 5 on the label.
    card.AddStatsDamage();
    EXPECT_EQ(Text(card._damageText), "5");
    EXPECT_EQ(_engine->Store().LoadInt(progress::Keys::CharacterDamage + "Knight", 0), 4);
}

TEST_F(PlayerCardTest, EarlierSkillThatPassesItsDrawWins) {
    // A and B would both pass every draw, so getting A each time shows that list order decides. In
    // the second hero D cannot pass, and the draw moves on to E.
    _content.AddHero({.name = "First", .skills = {{"A", 100}, {"B", 100}, {"C", 0}}});
    _content.AddHero({.name = "Second", .skills = {{"D", -1}, {"E", 100}}});
    StartScene();
    platform::Random::Seed(7);
    PlayerCard& first = Create("First");
    PlayerCard& second = Create("Second");
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(first.TryUseSkill(), first.CurrentSkills()[0].Get());
        ASSERT_EQ(second.TryUseSkill(), second.CurrentSkills()[1].Get()) << "a negative chance never fires";
    }
}

TEST_F(PlayerCardTest, ChanceOfCFiresWithProbabilityCPlusOneInAHundred) {
    // A chance of 0 still fires once in a hundred draws, and 99 already fires on each one. A
    // caller that wants a skill to stay silent therefore needs a negative chance, as the test
    // above uses.
    _content.AddHero({.name = "Zero", .skills = {{"Never", 0}}});
    _content.AddHero({.name = "High", .skills = {{"Always", 99}}});
    StartScene();
    platform::Random::Seed(11);
    PlayerCard& zero = Create("Zero");
    PlayerCard& high = Create("High");
    int fired = 0;
    // 4000 draws at 1 in 100 give about 40 hits. The limits of 10 and 90 lie more than four
    // standard deviations away, and the seed makes the run repeatable.
    for (int i = 0; i < 4000; ++i) {
        if (zero.TryUseSkill()) ++fired;
        ASSERT_NE(high.TryUseSkill(), nullptr);
    }
    EXPECT_GT(fired, 10);  // about 40 expected
    EXPECT_LT(fired, 90);
}

TEST_F(PlayerCardTest, LevelUpInBattleTellsThePopupAtOnceAndShowsAfterEightTenthsRealSeconds) {
    CharacterDataSO& knight = _content.AddHero({.experienceStep = 10});
    // Level 2 needs 10 x 2 = 20 experience, so 15 saved points and a gain of 5 land exactly on the
    // limit: level 3 with nothing left over.
    SaveProgress("Knight", 2, 15);
    StartScene();
    _engine.Frames(2);
    PlayerCard& card = Create();
    _engine->GetTime().SetTimeScale(0.25f);  // the delayed part runs in real time
    // Capturing starts after the card exists, so lines logged during its creation cannot upset the
    // exact comparison below.
    platform::LogCapture log;

    card.AddExpirience(5, false);
    EXPECT_TRUE(_displays.winWindow->IsPopupOpened()) << "the popup is told at once";
    // 47 frames are just under 0.8 s of real time. Were the delay scaled by 0.25, the change would
    // not come on the 48th frame either, but only after 192.
    _engine.Frames(47);
    EXPECT_EQ(knight.Level(), 2);
    EXPECT_EQ(_displays.captionText->GetText(), "");
    EXPECT_EQ(_displays.popup->CurrentCardNumber(), -1);

    _engine.Frames(1);
    EXPECT_EQ(knight.Level(), 3);
    EXPECT_EQ(knight.Experience(), 0);
    EXPECT_EQ(_displays.captionText->GetText(), "Level UP");
    EXPECT_EQ(_displays.captionText->GetNode().Parent(), &card.GetNode());
    EXPECT_EQ(_displays.popup->CurrentCard(), &card);
    EXPECT_EQ(card._levelUpFX->PlayCount(), 1);
    // The first number is the old experience plus the gain, 15 + 5 = 20.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"add EXP_0 20", "add EXP_1 0"}));
    EXPECT_EQ(PendingLevelUp(), -1) << "a battle level-up is not recorded";
}

TEST_F(PlayerCardTest, LevelUpFromTheWinWindowIsShownByTheNextCardOneSecondAfterItsCreation) {
    CharacterDataSO& knight = _content.AddHero({.experienceStep = 10});
    SaveProgress("Knight", 2, 15);
    StartScene();
    PlayerCard& winCard = Create();
    // By 1.5 s the one-second mark at which a card shows an owed level-up has passed for winCard.
    // The flag set below is thus left for the next card.
    _engine.Seconds(1.5);
    platform::LogCapture log;

    winCard.AddExpirience(5, true);
    EXPECT_FALSE(_displays.winWindow->IsPopupOpened());
    _engine.Seconds(0.8);
    EXPECT_EQ(PendingLevelUp(), 1);
    EXPECT_TRUE(log.Contains("SAVE Knight"));
    EXPECT_EQ(knight.Level(), 3);
    EXPECT_EQ(_engine->Store().LoadInt(progress::Keys::CharacterLevel + "Knight", 0), 3);
    EXPECT_EQ(_displays.captionText->GetText(), "") << "nothing is shown now";
    EXPECT_EQ(winCard._levelUpFX->PlayCount(), 0);

    PlayerCard& next = Create();
    // One frame short of a second, the flag must still be set and the caption empty. Frame 60
    // shows the level-up and sets the flag to 0, so a later card does not show it again.
    _engine.Frames(59);
    EXPECT_EQ(_displays.captionText->GetText(), "");
    EXPECT_EQ(PendingLevelUp(), 1);
    _engine.Frames(1);
    EXPECT_EQ(_displays.captionText->GetText(), "Level UP");
    EXPECT_EQ(_displays.popup->CurrentCard(), &next);
    EXPECT_EQ(next._levelUpFX->PlayCount(), 1);
    EXPECT_EQ(PendingLevelUp(), 0);
}

TEST_F(PlayerCardTest, CardWithoutDisplaysClearsAPendingLevelUpSilently) {
    _content.AddHero({});
    // The flag is set by hand and no displays exist, so the card has nowhere to show the level-up.
    // It must still reset the flag to 0, and it skips the effect and the scaling of the level
    // label as well.
    _engine->Prefs().SetInt(progress::Keys::CharacterNeedLevelUP + "Knight", 1);
    StartScene(false);
    PlayerCard& card = Create();
    _engine.Seconds(1);
    EXPECT_EQ(PendingLevelUp(), 0);
    EXPECT_EQ(card._levelUpFX->PlayCount(), 0);
    EXPECT_EQ(card.GetNode().FindChild("Level")->LocalScale(), platform::Vec3::One()) << "no punch";
}

// The popup of a scene that was left no longer hears the cards: a level-up in a scene with a
// caption display but no popup shows nothing and reaches nothing of the old scene.
TEST_F(PlayerCardTest, APopupGoneWithItsSceneIsNoLongerTold) {
    CharacterDataSO& knight = _content.AddHero({.experienceStep = 10});
    SaveProgress("Knight", 2, 15);
    StartScene();
    // LevelUpShown belongs to the class, not to a card, so its subscribers could outlast a scene.
    // The count of one is the starting point for the zero checked later.
    ASSERT_EQ(PlayerCard::LevelUpShown.SubscriberCount(), 1u);
    _engine.StartScene("MapScene", [this](platform::Scene& scene) {
        _displays = battle_test::AddDisplays(*scene.CreateRoot("Services"));
        _holder = scene.CreateRoot("Cards");
    });
    // The new scene brought its own popup, which has to go too. After one more frame a count of
    // zero covers both: the old popup left with its scene, and the new one with its node.
    _engine->Destroy(&_displays.popup->GetNode());
    _engine.Frames(1);
    EXPECT_EQ(PlayerCard::LevelUpComing.SubscriberCount(), 0u);
    EXPECT_EQ(PlayerCard::LevelUpShown.SubscriberCount(), 0u);

    PlayerCard& card = Create();
    card.AddExpirience(5, false);
    EXPECT_FALSE(_displays.winWindow->IsPopupOpened());
    _engine.Seconds(0.8);
    EXPECT_EQ(knight.Level(), 3) << "the experience still counts";
    EXPECT_EQ(_displays.captionText->GetText(), "") << "no level-up shown without a stat choice";
    EXPECT_EQ(card._levelUpFX->PlayCount(), 0);
}

TEST_F(PlayerCardTest, GainsMadeBeforeTheFirstDelayEndsSeeTheOldExperience) {
    CharacterDataSO& knight = _content.AddHero({.experienceStep = 10});
    StartScene();
    PlayerCard& card = Create();
    platform::LogCapture log;
    // Both calls come before either delayed part has run, so each reckons with 0 + 6 = 6 against
    // the 10 needed at level 1. The delayed parts then add up to 12, which gives level 2 with 2
    // left over.
    card.AddExpirience(6, false);
    card.AddExpirience(6, false);
    EXPECT_FALSE(_displays.winWindow->IsPopupOpened()) << "6 of 10 each time: no level-up foreseen";
    _engine.Seconds(0.8);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"add EXP_0 6", "add EXP_1 0", "add EXP_0 6", "add EXP_1 0"}));
    EXPECT_EQ(knight.Level(), 2) << "both gains are added";
    EXPECT_EQ(knight.Experience(), 2);
    EXPECT_EQ(_displays.captionText->GetText(), "") << "and neither call showed the level-up";
    platform::Members members;
    card.DescribeMembers(members);
    EXPECT_EQ(*members.Find("_currentLivesCount"), card.CurrentLivesCount());
}

// The scene may change (the Next button) before a gain's delayed part has run: the character
// still gets the experience, and a level-up it brings is owed to the next card.
TEST(PlayerCardLifetime, GainStillWaitingWhenTheCardGoesAwayReachesTheCharacter) {
    // The starting point is level 2 with 15 of 20 points, and the last three values are expected
    // after the card is gone. A pending value of -1 means no level-up was recorded.
    struct Case {
        bool useSave;
        int gain;
        int level, experience, pending;
    };
    // A gain of 3 makes 18 and no level-up. A gain of 5 makes 20, so level 3 with 0 left and a
    // recorded level-up. The battle case records it too, unlike a battle level-up whose card lives
    // to show it.
    for (Case c : {Case{true, 3, 2, 18, -1}, Case{true, 5, 3, 0, 1}, Case{false, 5, 3, 0, 1}}) {
        SCOPED_TRACE(c.useSave ? "win window" : "battle");
        // Content and engine are made anew for each case, so the pending flag starts out unwritten
        // and -1 can be told from a flag left by the case before.
        battle_test::BattleContent content;
        testing_support::TestEngine engine;
        CharacterDataSO& knight = content.AddHero({.experienceStep = 10});
        engine->Store().SaveInt(progress::Keys::CharacterLevel + "Knight", 2);
        engine->Store().SaveInt(progress::Keys::CharacterExperience + "Knight", 15);
        platform::Node* holder = nullptr;
        engine.StartScene("GameScene", [&](platform::Scene& scene) {
            battle_test::AddDisplays(*scene.CreateRoot("Services"));
            holder = scene.CreateRoot("Cards");
        });
        auto* card = engine->Instantiate(content.Template("Knight"), holder)->GetBehaviour<PlayerCard>();
        card->AddExpirience(c.gain, c.useSave);
        // Half a second is short of the 0.8 s delay, so the gain is still waiting when the card is
        // destroyed.
        engine.Seconds(0.5);
        engine->Destroy(&card->GetNode());
        engine.Frames(1);
        EXPECT_EQ(knight.Level(), c.level);
        EXPECT_EQ(knight.Experience(), c.experience);
        EXPECT_EQ(engine->Store().LoadInt(progress::Keys::CharacterExperience + "Knight", -1), c.experience);
        EXPECT_EQ(engine->Prefs().GetInt(progress::Keys::CharacterNeedLevelUP + "Knight", -1), c.pending);
        engine.Seconds(1);  // the card's own delayed call died with it: nothing is added twice
        EXPECT_EQ(knight.Experience(), c.experience);
    }
}

}  // namespace

}  // namespace battle
