/*
 * Checks a bounded list of recent records and its use by the sound output and the haptics. Adding
 * to a full list pushes out the oldest entry, and taking hands over the entries oldest first and
 * empties it. Both outputs record from the start until told otherwise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/Haptics.h"
#include "platform/RecentRecords.h"

namespace {

using platform::RecentRecords;

TEST(RecentRecords, KeepsTheNewestUpToItsCapacityOldestFirstAndTakingEmptiesIt) {
    RecentRecords<int> records;
    // Three more than fit: 0, 1 and 2 are pushed out, leaving 3 up to count - 1.
    const int count = static_cast<int>(RecentRecords<int>::Capacity) + 3;
    for (int i = 0; i < count; ++i) records.Add(i);
    std::vector<int> taken = records.Take();
    ASSERT_EQ(taken.size(), RecentRecords<int>::Capacity);
    EXPECT_EQ(taken.front(), 3);
    EXPECT_EQ(taken.back(), count - 1);
    EXPECT_TRUE(records.Take().empty());
    records.Add(7);
    EXPECT_EQ(records.Take(), std::vector<int>{7});
}

TEST(RecentRecords, OffKeepsNothingAndForgetsWhatItHad) {
    RecentRecords<int> records;
    records.Add(1);
    // Switching off drops the 1 already held as well as refusing the 2, so the list is empty when
    // it is switched on again.
    records.SetOn(false);
    records.Add(2);
    records.SetOn(true);
    records.Add(3);
    EXPECT_EQ(records.Take(), std::vector<int>{3});
}

TEST(RecentRecords, TheSoundOutputAndTheHapticsRecordOnlyWhileRecording) {
    platform::AudioOutput audio;
    platform::Haptics haptics;
    EXPECT_TRUE(audio.IsRecording());
    EXPECT_TRUE(haptics.IsRecording());
    auto clip = std::make_shared<const platform::AudioClip>("Click", std::vector<float>(10, 0.1f));
    audio.SetRecording(false);
    haptics.SetRecording(false);
    audio.PlayOneShot(audio.CreateSource(), clip, 1, 1);
    haptics.Vibrate(0.5f, 0.5f, 0.1f);
    // The calls made while recording was off leave no trace, so the later counts of one come from
    // the second calls alone.
    EXPECT_TRUE(audio.TakeHeard().empty());
    EXPECT_TRUE(haptics.TakeFelt().empty());

    audio.SetRecording(true);
    haptics.SetRecording(true);
    audio.PlayOneShot(audio.CreateSource(), clip, 1, 1);
    haptics.Vibrate(0.5f, 0.5f, 0.1f);
    EXPECT_EQ(audio.TakeHeard().size(), 1u);
    EXPECT_EQ(haptics.TakeFelt().size(), 1u);
}

}  // namespace
