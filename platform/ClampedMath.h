#pragma once
// Whole-number arithmetic that cannot overflow: a result beyond int's range stays at the nearest
// limit. For sums and products of stored and authored numbers (levels, health steps, experience
// steps, skill factors), which a hostile file can push near the limits.
#include <climits>

namespace platform {

constexpr int ClampedAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

constexpr int ClampedSub(int a, int b) {
    int difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? INT_MAX : INT_MIN;
}

constexpr int ClampedMul(int a, int b) {
    int product;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? INT_MIN : INT_MAX;
}

}  // namespace platform
