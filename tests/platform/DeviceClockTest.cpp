// The device clock keeps its time within reach of a millisecond count however far a script or a
// long sleep sets it: 9,223,372,000,000,000 s forward once overflowed the reading (the start plus
// the offset went past long long's end).
#include "platform/DeviceClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using platform::DeviceClock;
using std::chrono::hours;
using std::chrono::milliseconds;

constexpr double Limit = DeviceClock::MaxOffsetSeconds;

TEST(DeviceClock, RunsOnWithRealTimeAndSettings) {
    DeviceClock clock;
    clock.Pass(1.5);
    clock.Advance(4 * 3600);
    EXPECT_EQ(DeviceClock::Format(clock.Now()), "2026-01-01 14:00:01.500");
    clock.Advance(-4 * 3600);
    EXPECT_EQ(DeviceClock::Format(clock.Now()), "2026-01-01 10:00:01.500");
}

struct FarSetting {
    double passed;
    double advanced;
    double heldAt;  // seconds from the start
};

class DeviceClockFar : public ::testing::TestWithParam<FarSetting> {};

TEST_P(DeviceClockFar, IsHeldAtItsEndAndStaysReadableHoursLater) {
    DeviceClock clock;
    clock.Pass(GetParam().passed);
    clock.Advance(GetParam().advanced);
    const auto offset = clock.Now() - DeviceClock::FixedStart();
    EXPECT_EQ(offset, milliseconds(static_cast<long long>(GetParam().heldAt * 1000)));
    // What the ads controller does with a reading: a time four hours on.
    EXPECT_EQ(clock.Now() + hours(4) - clock.Now(), hours(4));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DeviceClockFar,
    ::testing::Values(FarSetting{0, 9223372000000000.0, Limit},   // the setting that overflowed
                      FarSetting{0, -9223372000000000.0, -Limit},
                      FarSetting{0, 1e300, Limit},                   // beyond any integer's range
                      FarSetting{1e300, 1e300, 2 * Limit},           // a long sleep and a setting, each held
                      FarSetting{1e300, -1e300, 0},
                      FarSetting{0, Limit - 1, Limit - 1}));         // just inside: as set

TEST(DeviceClock, ASettingBackFromTheEndCountsFromTheEnd) {
    DeviceClock clock;
    clock.Advance(1e300);
    clock.Advance(-3600);
    EXPECT_EQ(clock.Now() - DeviceClock::FixedStart(), milliseconds(static_cast<long long>((Limit - 3600) * 1000)));
}

}  // namespace
