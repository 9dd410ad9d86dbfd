#pragma once
// An event: callbacks called in the order they subscribed. A subscriber may unsubscribe itself or
// anyone else from inside a callback: removed callbacks are not called again, not even later in
// the same raise; callbacks added during a raise are first called by the next raise. A callback
// tied to a tracked owner is dropped once that owner is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Weak.h"

namespace platform {

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for Unsubscribe(id). `owner` identifies the subscriber for Unsubscribe(owner)
    // and, when it is tracked, ends the subscription with the owner's life.
    int Subscribe(const Tracked* owner, Callback callback) {
        // The callbacks of owners gone since the last raise leave first: an event that outlives
        // its subscribers and is seldom raised (a static event, a service's) would otherwise keep
        // one dead entry for every owner that ever subscribed.
        DropGoneOwners();
        int id = _nextId++;
        _entries.push_back({id, owner, owner ? owner->Token() : nullptr, std::move(callback), false});
        return id;
    }
    int Subscribe(Callback callback) { return Subscribe(nullptr, std::move(callback)); }

    void Unsubscribe(int id) {
        for (auto& e : _entries)
            if (e.id == id) e.removed = true;
        Compact();
    }
    // Removes every callback of this owner.
    void Unsubscribe(const Tracked* owner) {
        for (auto& e : _entries)
            if (owner && e.owner == owner) e.removed = true;
        Compact();
    }

    void Raise(Args... args) {
        ++_raising;
        std::size_t count = _entries.size();  // callbacks added now wait for the next raise
        for (std::size_t i = 0; i < count; ++i) {
            if (_entries[i].removed) continue;
            if (_entries[i].token && !_entries[i].token->alive) {
                _entries[i].removed = true;
                continue;
            }
            Callback callback = _entries[i].callback;  // the entry may move while it runs
            callback(args...);
        }
        --_raising;
        Compact();
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (auto& e : _entries)
            if (!e.removed && (!e.token || e.token->alive)) ++n;
        return n;
    }

private:
    struct Entry {
        int id;
        const Tracked* owner;
        std::shared_ptr<LifeToken> token;
        Callback callback;
        bool removed;
    };

    void Compact() {
        if (_raising) return;
        std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    }
    void DropGoneOwners() {
        if (_raising) return;
        std::erase_if(_entries, [](const Entry& e) { return e.removed || (e.token && !e.token->alive); });
    }

    std::vector<Entry> _entries;
    int _nextId = 1;
    int _raising = 0;
};

}  // namespace platform
