// Particle bursts: simulated in game time, the same for the same seed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"
#include "platform/ui/ParticleEffect.h"
#include "support/TestEngine.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

// Positions are kept as plain floats and compared exactly, without tolerance, so two flights match
// only if each particle lands on the same spot.
struct Flight {
    std::vector<float> xs, ys;
    friend bool operator==(const Flight&, const Flight&) = default;
};

// Plays a burst at (100, 200) with the game seeded by `seed` and records the particles after 0.2 s.
Flight FlyBurst(std::uint64_t seed) {
    TestEngine game;
    game.StartScene("GameScene", [](Scene& s) { s.CreateRoot("DeathFX")->SetLocalPosition({100, 200, 0}); });
    auto* effect = game->ActiveScene()->FindRoot("DeathFX")->AddBehaviour<ParticleEffect>();
    game.Frames(1);
    // Seeding comes after the scene is up and a frame has run, so earlier random draws cannot
    // shift the burst.
    Random::Seed(seed);
    effect->Play();
    game.Frames(12);
    Flight flight;
    for (const Particle& p : effect->Particles()) {
        flight.xs.push_back(p.position.x);
        flight.ys.push_back(p.position.y);
    }
    return flight;
}

TEST(ParticleEffect, SameSeedThrowsTheSameParticlesAndAnotherSeedOthers) {
    Flight first = FlyBurst(11);
    // Guards the comparisons below: two empty flights would be equal too. It also pins the default
    // count, with the whole burst still alive after 0.2 s.
    ASSERT_EQ(first.xs.size(), 16u);
    EXPECT_EQ(FlyBurst(11), first);
    EXPECT_NE(FlyBurst(12), first);
}

TEST(ParticleEffect, BurstCostsTheGameOneRandomDraw) {
    Random::Seed(5);
    Random::Range(0, 1000);
    // The second draw after seed 5 is the reference: if Play takes exactly one draw, the next one
    // outside must equal it.
    int secondDraw = Random::Range(0, 1000);

    TestEngine game;
    game.StartScene("GameScene", [](Scene& s) { s.CreateRoot("FX"); });
    ParticleBurst big;
    // With 200 particles, a draw per particle would move the shared sequence far past the second
    // number.
    big.count = 200;
    auto* effect = game->ActiveScene()->FindRoot("FX")->AddBehaviour<ParticleEffect>(big);
    Random::Seed(5);
    effect->Play();
    EXPECT_EQ(Random::Range(0, 1000), secondDraw);
}

TEST(ParticleEffect, ParticlesFlyFadeAndAreGoneAfterTheirLifetime) {
    TestEngine game;
    game.StartScene("GameScene", [](Scene& s) { s.CreateRoot("FX")->SetLocalPosition({0, 0, 0}); });
    ParticleBurst burst;
    burst.count = 8;
    burst.lifetime = 0.5f;
    // Without spread or gravity the particles differ only in direction, so one set of numbers fits
    // them all: 600 units/s for 0.25 s is 150 units.
    burst.lifetimeSpread = 0;
    burst.gravity = 0;
    burst.speed = 600;
    burst.speedSpread = 0;
    auto* effect = game->ActiveScene()->FindRoot("FX")->AddBehaviour<ParticleEffect>(burst);
    game.Frames(1);
    EXPECT_FALSE(effect->IsPlaying());

    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->PlayCount(), 1);
    game.Frames(15);  // 0.25 s: half their life, 150 units out
    ASSERT_EQ(effect->Particles().size(), 8u);
    for (const Particle& p : effect->Particles()) {
        // Directions are random, so the distance from the node at the origin is checked rather
        // than x and y.
        EXPECT_NEAR(std::hypot(p.position.x, p.position.y), 150, 0.01);
        EXPECT_NEAR(effect->ColorOf(p).a, 0.5f, 1e-3);
        EXPECT_NEAR(effect->SizeOf(p), burst.size * 0.65f, 1e-3);
    }
    // Frame 30 is 0.5 s, exactly the lifetime, and the burst must already be over by then.
    game.Frames(15);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->PlayCount(), 1);
}

TEST(ParticleEffect, BurstStaysWhereItWasThrownWhenTheNodeMoves) {
    TestEngine game;
    game.StartScene("GameScene", [](Scene& s) { s.CreateRoot("FX")->SetLocalPosition({500, 500, 0}); });
    ParticleBurst still;
    still.speed = 0;
    still.gravity = 0;
    Node* node = game->ActiveScene()->FindRoot("FX");
    auto* effect = node->AddBehaviour<ParticleEffect>(still);
    effect->Play();
    // The node moves before the first frame after Play. With no speed or gravity, a particle found
    // away from (500, 500) would have followed the node.
    node->SetLocalPosition({-500, 0, 0});
    game.Frames(5);
    ASSERT_FALSE(effect->Particles().empty());
    EXPECT_EQ(effect->Particles()[0].position, (Vec2{500, 500}));
}

}  // namespace
