#pragma once
// The one source of randomness of the whole game. Seeded once at start (the automation runner's
// --seed), so that the same seed, stored data and input replay the same game.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    static void Seed(std::uint64_t seed);

    // An integer drawn uniformly from a to b - 1; a when b <= a.
    static int Range(int a, int b);
    // A real drawn uniformly from a to b, both ends included; a when b <= a.
    static float Range(float a, float b);

private:
    static std::mt19937_64& Engine();
};

}  // namespace platform
