#pragma once
// A particle effect: Play() throws a burst of particles out of the node's position, which fly,
// fall, fade and shrink over their lifetime and are then gone (hit sparks, death bursts, level-up
// stars). Particles live in the coordinates of the node's drawing layer, so a burst stays where
// it was thrown when the node moves on. The simulation runs in OnFrame in game time; each burst
// takes one draw from the game's random source and spreads its particles from that, so a run
// with the same seed throws the same particles, and a burst costs the game one draw whatever its
// size.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

enum class ParticleShape { Circle, Square };

struct ParticleBurst {
    int count = 16;
    Color color{1, 0.85f, 0.3f, 1};
    float speed = 400;          // layer units per second, the fastest particle
    float speedSpread = 0.6f;   // the slowest flies at speed x (1 - speedSpread)
    float lifetime = 0.8f;      // seconds, the longest-lived particle
    float lifetimeSpread = 0.3f;
    float size = 24;            // layer units at the start
    float endSize = 0.3f;       // fraction of the size left at the end of its life
    float gravity = 600;        // layer units per second squared, downwards
    float direction = 90;       // degrees, 90 = up
    float spreadAngle = 360;    // degrees around the direction
    ParticleShape shape = ParticleShape::Circle;
    std::string emoji;          // drawn instead of the shape when set
};

struct Particle {
    Vec2 position;  // layer units
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

class ParticleEffect : public Behaviour {
    DECK_BEHAVIOUR(ParticleEffect, Behaviour)
public:
    ParticleEffect() = default;
    explicit ParticleEffect(ParticleBurst burst) : _burst(std::move(burst)) {}

    const ParticleBurst& Burst() const { return _burst; }
    void SetBurst(ParticleBurst burst) { _burst = std::move(burst); }

    // Throws one burst from where the node is now; earlier particles fly on.
    void Play();
    // Removes every particle at once.
    void Stop() { _particles.clear(); }
    bool IsPlaying() const { return !_particles.empty(); }
    int PlayCount() const { return _playCount; }
    const std::vector<Particle>& Particles() const { return _particles; }

    // A particle's look at its age: the burst colour fading out, the size shrinking to endSize.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void OnFrame() override;
    void OnDisabled() override { Stop(); }

    void DescribeMembers(Members& members) const override;

private:
    ParticleBurst _burst;
    std::vector<Particle> _particles;
    int _playCount = 0;
};

}  // namespace platform
