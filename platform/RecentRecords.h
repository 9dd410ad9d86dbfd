#pragma once
// What a facility keeps of what it was asked to do (sounds played, pulses felt) for a script to
// ask about. While on, the newest Capacity records, the oldest dropped first, so that a long run
// that nobody asks keeps a bounded amount; while off, nothing. The app turns it off where no
// script can ask (the window build, the bot).
#include <cstddef>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

namespace platform {

template <typename Record>
class RecentRecords {
public:
    // Far more than a scripted run plays between two questions.
    static constexpr std::size_t Capacity = 16384;

    bool IsOn() const { return _on; }
    // Turning it off forgets what was kept.
    void SetOn(bool on) {
        _on = on;
        if (!on) _records = {};
    }

    void Add(Record record) {
        if (!_on) return;
        if (_records.size() == Capacity) _records.pop_front();
        _records.push_back(std::move(record));
    }

    // Everything kept, oldest first; afterwards nothing is kept.
    std::vector<Record> Take() {
        std::vector<Record> taken(std::make_move_iterator(_records.begin()), std::make_move_iterator(_records.end()));
        _records = {};
        return taken;
    }

private:
    bool _on = true;
    std::deque<Record> _records;
};

}  // namespace platform
