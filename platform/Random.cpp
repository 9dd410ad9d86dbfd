#include "platform/Random.h"

namespace platform {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(20261223u);
    return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Drawn by hand rather than with std::uniform_int_distribution, whose algorithm differs between
    // standard libraries: the same seed must give the same game everywhere.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do draw = Engine()(); while (draw >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    // 24 random bits over 2^24 steps, so both ends can come up.
    constexpr std::uint64_t steps = 1u << 24;
    double unit = static_cast<double>(Engine()() >> 40) / static_cast<double>(steps - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

}  // namespace platform
