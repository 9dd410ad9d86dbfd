/*
 * Simulates bursts of particles: Play appends them and OnFrame moves them and drops the expired
 * ones, while ColorOf and SizeOf work out a particle's look from its age. Velocity, lifetime and
 * starting size are fixed at the throw. Gravity, colour and end size are read from the current
 * burst, so SetBurst also changes particles already flying.
 */
#include "platform/ui/ParticleEffect.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Random.h"

namespace platform {
namespace {

// A small generator of the burst's own (SplitMix64): the same numbers on every platform.
class BurstRandom {
public:
    explicit BurstRandom(std::uint64_t seed) : _state(seed) {}
    // Uniform in [0, 1).
    float Unit() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }

private:
    std::uint64_t _state;
};

}  // namespace

void ParticleEffect::Play() {
    ++_playCount;
    BurstRandom random(static_cast<std::uint64_t>(Random::Range(0, INT_MAX)));
    Vec3 origin = GetNode().WorldPosition();
    constexpr float degrees = 3.14159265358979f / 180.0f;
    for (int i = 0; i < _burst.count; ++i) {
        Particle p;
        p.position = {origin.x, origin.y};
        // With direction 90 and spreadAngle 60 the angles run from 60 up to just below 120
        // degrees.
        float angle = (_burst.direction + (random.Unit() - 0.5f) * _burst.spreadAngle) * degrees;
        float speed = _burst.speed * (1 - _burst.speedSpread * random.Unit());
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor of 0.01 seconds keeps the divisions by lifetime in ColorOf and SizeOf away
        // from zero.
        p.lifetime = std::max(0.01f, _burst.lifetime * (1 - _burst.lifetimeSpread * random.Unit()));
        p.size = _burst.size;
        _particles.push_back(p);
    }
}

void ParticleEffect::OnFrame() {
    if (_particles.empty()) return;
    auto dt = static_cast<float>(GetEngine().GetTime().DeltaTime());
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity changes before position, so the new speed already counts in this step.
        p.velocity.y -= _burst.gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

Color ParticleEffect::ColorOf(const Particle& p) const {
    Color c = _burst.color;
    c.a *= std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

float ParticleEffect::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * Lerp(1.0f, _burst.endSize, t);
}

// Under the short names of the automation interface.
DECK_MEMBERS(ParticleEffect,
    DECK_SHOWN(isPlaying, self.IsPlaying()),
    DECK_SHOWN(playCount, self._playCount))

}  // namespace platform
