// Combat feedback: damage numbers, death effects, rising captions and haptic patterns, in
// virtual time (60 frames a second).
#include <gtest/gtest.h>

#include <vector>

#include "battle/PlayerSkill.h"
#include "battle/SkillDataSO.h"
#include "feedback/DamageShower.h"
#include "feedback/SkillsShower.h"
#include "feedback/Vibration.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace feedback {

using namespace platform;
using testing_support::TestEngine;

namespace {

// Tolerance for world positions, which come out of float transforms and may miss the exact number
// slightly.
constexpr float Near = 1e-4f;

// A battle scene with a damage shower (all displays hidden at zero scale), a skill shower and
// one card at (100, 300).
struct FeedbackScene {
    // The engine owns the scene. The pointers below are only borrowed and must not be used after
    // their node is destroyed.
    TestEngine game;
    DamageShower* shower = nullptr;
    SkillsShower* skills = nullptr;
    Node* card = nullptr;
    Node* skillObject = nullptr;
    Node* number = nullptr;
    Text* label = nullptr;
    ParticleEffect* hitFX = nullptr;
    ParticleEffect* blueFX = nullptr;
    ParticleEffect* redFX = nullptr;
    Node* back = nullptr;
    Node* backNumber = nullptr;
    Text* caption = nullptr;

    // Without the hit effect hitFX stays null, and the shower has to cope with that. It also
    // leaves the back display's random draw as the first one after a call.
    explicit FeedbackScene(bool withHitEffect = true) {
        game.StartScene("GameScene", [&](Scene& s) {
            Node* root = s.CreateRoot("DamageShower");
            shower = root->AddBehaviour<DamageShower>();
            number = root->CreateChild("HpDamage");
            number->SetLocalScale(0);
            label = number->CreateChild("DamageText")->AddBehaviour<Text>();
            if (withHitEffect) hitFX = root->CreateChild("TakeDamageFX")->AddBehaviour<ParticleEffect>();
            blueFX = root->CreateChild("DeathBlueFX")->AddBehaviour<ParticleEffect>();
            redFX = root->CreateChild("DeathRedFX")->AddBehaviour<ParticleEffect>();
            back = root->CreateChild("Back");
            backNumber = back->CreateChild("HpBackDamage");
            backNumber->SetLocalScale(0);
            Node* crit = root->CreateChild("CritDamage");
            crit->SetLocalScale(0);
            Node* critBack = back->CreateChild("CritBackDamage");
            critBack->SetLocalScale(0);
            shower->_hpDamageTransform = number;
            shower->_takeDamageText = label;
            shower->_takeDamageFX = hitFX;
            shower->_deathBlueFX = blueFX;
            shower->_deathRedFX = redFX;
            shower->_backTransform = back;
            shower->_hpBackDamageTransform = backNumber;
            shower->_critDamageTransform = crit;
            shower->_critBackDamageTransform = critBack;

            Node* skillsRoot = s.CreateRoot("SkillsShower");
            skills = skillsRoot->AddBehaviour<SkillsShower>();
            caption = skillsRoot->CreateChild("NameText")->AddBehaviour<Text>();
            skills->_nameText = caption;

            card = s.CreateRoot("Card");
            // The positions expected in the tests follow from this spot: the back display at y 400
            // is 100 above it, and the hit effect at y 150 is 150 below it.
            card->SetLocalPosition({100, 300, 0});
            skillObject = card->CreateChild("Skill");
            skillObject->SetLocalPosition({0, 80, 0});
        });
        game.Frames(1);
    }
};

TEST(DamageShower, RegistersAsTheFirstLivingInstance) {
    FeedbackScene scene;
    EXPECT_EQ(DamageShower::Instance(), scene.shower);
    EXPECT_EQ(SkillsShower::Instance(), scene.skills);
    // Not moved to the persistent scene: the battle scene owns them.
    EXPECT_EQ(scene.shower->GetNode().GetScene(), scene.game->ActiveScene());

    Node* second = scene.game->ActiveScene()->CreateRoot("SecondShower");
    auto* other = second->AddBehaviour<DamageShower>();
    // The first shower keeps the role while it lives, so adding another one changes nothing.
    EXPECT_EQ(DamageShower::Instance(), scene.shower);
    scene.game->Destroy(&scene.shower->GetNode());
    scene.game.Frames(1);
    // The second shower is still alive but does not inherit the role. A shower claims it only when
    // it is added while the place is empty, as the third one does.
    EXPECT_EQ(DamageShower::Instance(), nullptr);
    Node* third = scene.game->ActiveScene()->CreateRoot("ThirdShower");
    auto* newest = third->AddBehaviour<DamageShower>();
    EXPECT_EQ(DamageShower::Instance(), newest);
    EXPECT_NE(newest, other);
}

TEST(DamageShower, NumberFormatsDamageWithALeadingMinus) {
    struct Case {
        int damage;
        const char* text;
    };
    // The minus is simply put in front of the number, so 0 gives "-0" and -3 gives "--3".
    for (Case c : std::vector<Case>{{0, "-0"}, {7, "-7"}, {1234, "-1234"}, {-3, "--3"}}) {
        FeedbackScene scene;
        scene.shower->ShowDamageHP(*scene.card, c.damage);
        EXPECT_EQ(scene.label->GetText(), c.text) << c.damage;
        EXPECT_EQ(scene.label->GetNode().Parent(), scene.number);
    }
}

TEST(DamageShower, NumberPopsUpOverAFifthOfASecondAndIsGoneAfterOnePointOneSeconds) {
    FeedbackScene scene;
    scene.shower->ShowDamageHP(*scene.card, 5);
    EXPECT_EQ(scene.number->LocalScale().x, 0) << "hidden until it grows";
    // Half of the twelve frames that the growth takes. Only a value between 0 and 1 is asked for,
    // so the test does not tie down the easing curve.
    scene.game.Frames(6);
    float half = scene.number->LocalScale().x;
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    scene.game.Frames(5);  // 11 frames: still growing
    EXPECT_LT(scene.number->LocalScale().x, 1);
    scene.game.Frames(1);  // 0.2 s
    EXPECT_FLOAT_EQ(scene.number->LocalScale().x, 1);
    scene.game.Frames(24);  // 0.6 s: the shrink starts from one
    EXPECT_FLOAT_EQ(scene.number->LocalScale().x, 1);
    // 12 + 24 + 29 = 65 frames, one short of the 66 that make 1.1 s. The shrink therefore runs for
    // 30 frames, from 0.6 s to 1.1 s.
    scene.game.Frames(29);  // 1.0833 s
    EXPECT_GT(scene.number->LocalScale().x, 0);
    scene.game.Frames(1);  // 1.1 s
    EXPECT_EQ(scene.number->LocalScale().x, 0);
}

TEST(DamageShower, BackDisplayShowsInAboutHalfOfTheCallsWhateverTheDamage) {
    FeedbackScene scene;
    // A fixed seed makes the 200 draws the same on every run, so the count below cannot fail by
    // chance.
    Random::Seed(2024);
    int shown = 0;
    for (int i = 0; i < 200; ++i) {
        // A shown display is set to 0 at once, while a skipped one keeps this 5. The scale has to
        // be read before the next frame, when the growth would move it away from 0.
        scene.backNumber->SetLocalScale(5);  // a value no display writes
        scene.label->SetText("");
        scene.shower->ShowDamageHP(*scene.card, i % 2 == 0 ? 0 : 999);
        EXPECT_FALSE(scene.label->GetText().empty()) << "the number shows on every call";
        if (scene.backNumber->LocalScale().x == 0) ++shown;
        scene.game.Frames(1);
    }
    // At even odds about 100 of 200 calls show the display, with a standard deviation near 7. The
    // limits lie 30 away on either side, wide enough for an honest coin but not for odds far from
    // a half.
    EXPECT_GT(shown, 70);
    EXPECT_LT(shown, 130);
}

// Seeds the game so that the next draw from 0..99 is at least 50 (no hit effect in the scene,
// so the back display's draw is the first one).
void SeedForBackDisplay() {
    for (std::uint64_t seed = 1;; ++seed) {
        Random::Seed(seed);
        if (Random::Range(0, 100) >= 50) {
            // The trial draw has used up the value, so seeding again rewinds the sequence and the
            // shower gets that same draw.
            Random::Seed(seed);
            return;
        }
    }
}

TEST(DamageShower, BackDisplayStandsAboveTheCardAndShrinksHalfASecondAfterTheCall) {
    FeedbackScene scene(false);
    SeedForBackDisplay();
    scene.shower->ShowDamageHP(*scene.card, 3);
    Vec3 backAt = scene.back->WorldPosition();
    EXPECT_NEAR(backAt.x, 100, Near);
    EXPECT_NEAR(backAt.y, 400, Near);
    EXPECT_EQ(scene.backNumber->LocalScale().x, 0);
    scene.game.Frames(12);
    EXPECT_FLOAT_EQ(scene.backNumber->LocalScale().x, 1);
    // 12 + 18 = 30 frames, or 0.5 s, and still at full size. The shrink shows from frame 31 and
    // ends at frame 60.
    scene.game.Frames(18);  // 0.5 s
    EXPECT_FLOAT_EQ(scene.backNumber->LocalScale().x, 1);
    scene.game.Frames(1);
    EXPECT_LT(scene.backNumber->LocalScale().x, 1);
    scene.game.Frames(29);  // 1.0 s
    EXPECT_EQ(scene.backNumber->LocalScale().x, 0);
}

TEST(DamageShower, NumberRidesWithTheCardWhileTheHitEffectStays) {
    FeedbackScene scene;
    scene.shower->ShowDamageHP(*scene.card, 4);
    // The number becomes a child of the card and so moves with it, while the hit effect is left
    // without a parent and stays where the hit landed.
    EXPECT_EQ(scene.number->Parent(), scene.card);
    Node& fxNode = scene.hitFX->GetNode();
    EXPECT_EQ(fxNode.Parent(), nullptr);
    EXPECT_EQ(scene.hitFX->PlayCount(), 1);
    Vec3 hitSpot = fxNode.WorldPosition();
    EXPECT_NEAR(hitSpot.x, 100, Near);
    EXPECT_NEAR(hitSpot.y, 150, Near);

    // The card moves to y 500 and the number has to follow to 350, keeping its offset of 150 below
    // the card.
    scene.card->SetLocalPosition({-200, 500, 0});
    scene.game.Frames(3);
    Vec3 numberAt = scene.number->WorldPosition();
    EXPECT_NEAR(numberAt.x, -200, Near);
    EXPECT_NEAR(numberAt.y, 350, Near);
    EXPECT_NEAR(fxNode.WorldPosition().x, 100, Near);
    EXPECT_NEAR(fxNode.WorldPosition().y, 150, Near);
}

TEST(DamageShower, DeathEffectsPlayInFrontOfTheCardAndStayThere) {
    FeedbackScene scene;
    scene.shower->ShowPlayerDeath(*scene.card);
    // Moving the card between the calls gives each effect a spot of its own. The blue one must
    // still be at (100, 300) after the second call, so showing one death must not drag the other
    // along.
    scene.card->SetLocalPosition({0, 0, 0});
    scene.shower->ShowEnemyDeath(*scene.card);
    scene.card->SetLocalPosition({-400, -400, 0});
    scene.game.Frames(2);

    Vec3 blue = scene.blueFX->GetNode().WorldPosition();
    EXPECT_NEAR(blue.x, 100, Near);
    EXPECT_NEAR(blue.y, 300, Near);
    EXPECT_NEAR(blue.z, -100, Near);
    Vec3 red = scene.redFX->GetNode().WorldPosition();
    EXPECT_NEAR(red.x, 0, Near);
    EXPECT_NEAR(red.y, 0, Near);
    EXPECT_NEAR(red.z, -100, Near);
    EXPECT_EQ(scene.blueFX->PlayCount(), 1);
    EXPECT_EQ(scene.redFX->PlayCount(), 1);
    EXPECT_EQ(scene.redFX->GetNode().Parent(), &scene.shower->GetNode()) << "not re-parented";
}

TEST(DamageShower, CriticalNumberVanishesAtOnceAfterSevenTenths) {
    FeedbackScene scene;
    Node* crit = scene.shower->_critDamageTransform.Get();
    // This call takes a position instead of a card, and the shower's own node moves there.
    scene.shower->ShowCritDamageHP({50, 60, 0}, 12);
    EXPECT_EQ(scene.label->GetText(), "-12");
    EXPECT_EQ(scene.label->GetNode().Parent(), crit);
    EXPECT_NEAR(scene.shower->GetNode().WorldPosition().x, 50, Near);
    scene.game.Frames(6);
    EXPECT_FLOAT_EQ(crit->LocalScale().x, 1);
    // 6 + 35 = 41 frames. The number is still at full size here and at 0 one frame later, so it is
    // cut off without a shrink.
    scene.game.Frames(35);  // 0.6833 s
    EXPECT_FLOAT_EQ(crit->LocalScale().x, 1);
    scene.game.Frames(1);  // 0.7 s
    EXPECT_EQ(crit->LocalScale().x, 0);

    // The next normal hit takes the label back, at a scale that shows when its carrier grows.
    scene.shower->ShowDamageHP(*scene.card, 1);
    EXPECT_EQ(scene.label->GetNode().Parent(), scene.number);
    scene.game.Frames(12);
    // World scale multiplies the label's own scale by those of its parents. A value of 1 shows
    // that the label was not left squashed by the critical carrier, which stood at zero when the
    // label was taken from it.
    EXPECT_FLOAT_EQ(scene.label->GetNode().WorldScale().x, 1);
}

TEST(SkillsShower, CaptionWaitsInvisiblyThenRisesTwoHundredAndIsGone) {
    FeedbackScene scene;
    Node& label = scene.caption->GetNode();
    // Starting away from the origin makes the reset to (0, 0, 0) visible.
    label.SetLocalPosition({30, 40, 0});
    scene.skills->ShowDamageHP("Fury", *scene.skillObject, 0.5f);
    EXPECT_EQ(scene.caption->GetText(), "Fury");
    EXPECT_EQ(label.Parent(), scene.skillObject);
    EXPECT_EQ(label.LocalPosition(), (Vec3{0, 0, 0}));
    // The delay of 0.5 s is 30 frames, and the caption must stay hidden through each of them.
    for (int frame = 1; frame <= 30; ++frame) {
        scene.game.Frames(1);
        ASSERT_EQ(label.LocalScale().x, 0) << "frame " << frame;
    }
    scene.game.Frames(6);  // 0.6 s: grown, the rise begins
    EXPECT_FLOAT_EQ(label.LocalScale().x, 1);
    EXPECT_EQ(label.LocalPosition().y, 0);
    scene.game.Frames(45);  // 0.75 s into the rise
    EXPECT_GT(label.LocalPosition().y, 0);
    EXPECT_LT(label.LocalPosition().y, 200);
    EXPECT_FLOAT_EQ(label.LocalScale().x, 1);
    // 45 + 44 = 89 of the 90 frames of the rise. The caption may already be shrinking, but it must
    // not be gone yet.
    scene.game.Frames(44);  // one frame before the end of the rise
    EXPECT_LT(label.LocalPosition().y, 200);
    EXPECT_GT(label.LocalScale().x, 0);
    scene.game.Frames(1);  // 1.5 s after the rise began
    EXPECT_FLOAT_EQ(label.LocalPosition().y, 200);
    EXPECT_EQ(label.LocalScale().x, 0);
    EXPECT_EQ(label.Parent(), scene.skillObject) << "stays under the last node";
}

TEST(SkillsShower, ASecondCaptionTakesTheLabelOver) {
    FeedbackScene scene;
    scene.skills->ShowDamageHP("Fury", *scene.skillObject, 0);
    scene.game.Frames(3);
    scene.skills->ShowDamageHP("Level UP", *scene.card, 0);
    EXPECT_EQ(scene.caption->GetText(), "Level UP");
    EXPECT_EQ(scene.caption->GetNode().Parent(), scene.card);
    // The second caption needs 6 frames to grow and 90 to rise. The longer run would also reveal a
    // leftover animation of the first caption that brought the label back.
    scene.game.Frames(200);
    EXPECT_EQ(scene.caption->GetNode().LocalScale().x, 0);
}

TEST(PlayerSkill, ActivationPlaysTheEffectAtOnceAndShowsTheNameAfterTheDelay) {
    battle::SkillDataSO::Authored authored;
    authored.name = "Stone Skin";
    battle::SkillDataSO record(authored);  // before the scene: the skill points to it until the scene is gone
    FeedbackScene scene;
    auto* fx = scene.skillObject->CreateChild("SkillFX")->AddBehaviour<ParticleEffect>();
    auto* skill = scene.skillObject->AddBehaviour<battle::PlayerSkill>();
    skill->_skillData = &record;
    skill->_FX = fx;
    skill->_showDelay = 0.25f;

    skill->ShowActivation();
    EXPECT_EQ(fx->PlayCount(), 1);
    EXPECT_EQ(scene.caption->GetText(), "Stone Skin");
    EXPECT_EQ(scene.caption->GetNode().Parent(), scene.skillObject);
    // The delay of 0.25 s is 15 frames, so the scale is still 0 here and reaches 1 after the 6
    // frames of growth.
    scene.game.Frames(15);  // 0.25 s: the grow only starts now
    EXPECT_EQ(scene.caption->GetNode().LocalScale().x, 0);
    scene.game.Frames(6);
    EXPECT_FLOAT_EQ(scene.caption->GetNode().LocalScale().x, 1);
}

TEST(Vibration, EachPatternIsOnePulseOfItsOwn) {
    TestEngine game;
    struct Case {
        void (*pattern)(platform::Haptics&);
        float amplitude, frequency, duration;
    };
    std::vector<Case> cases{{&Vibration::VibrateTic, 0.2f, 0.66f, 0.05f},
                            {&Vibration::VibrateLittle, 0.2f, 0.66f, 0.1f},
                            {&Vibration::VibrateMid, 0.25f, 0.66f, 0.15f},
                            {&Vibration::VibrateHard, 0.25f, 0.66f, 0.2f}};
    for (const Case& c : cases) {
        c.pattern(game->GetHaptics());
        // The same engine serves every case, so taking the pulses also has to empty the list, or
        // the second case would find two.
        auto felt = game->GetHaptics().TakeFelt();
        ASSERT_EQ(felt.size(), 1u);
        EXPECT_FLOAT_EQ(felt[0].amplitude, c.amplitude);
        EXPECT_FLOAT_EQ(felt[0].frequency, c.frequency);
        EXPECT_FLOAT_EQ(felt[0].duration, c.duration);
    }
}

TEST(Vibration, SwitchedOffHapticsSilenceEveryPattern) {
    TestEngine game;
    platform::Haptics& haptics = game->GetHaptics();
    haptics.SetEnabled(false);
    Vibration::VibrateTic(haptics);
    Vibration::VibrateLittle(haptics);
    Vibration::VibrateMid(haptics);
    Vibration::VibrateHard(haptics);
    EXPECT_TRUE(haptics.TakeFelt().empty());
    haptics.SetEnabled(true);
    Vibration::VibrateHard(haptics);
    // Exactly one pulse shows that the four silenced patterns were dropped, not held back until
    // the haptics were switched on again.
    EXPECT_EQ(haptics.TakeFelt().size(), 1u);
}

}  // namespace

}  // namespace feedback
