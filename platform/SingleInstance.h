#pragma once
// The one registered object of a class, reachable from anywhere as `T::Instance`. The reference is
// weak: once the object is destroyed it reads as empty and a new object may register.
//   FirstWins:  an object registers only while no living instance is registered.
//   NewestWins: every new object replaces the registered one.
#include "platform/Weak.h"

namespace platform {

template <typename T>
class SingleInstance {
public:
    static T* Get() { return _instance.Get(); }

    // Returns whether `candidate` is now the registered instance.
    static bool RegisterFirstWins(T* candidate) {
        if (_instance) return _instance.Get() == candidate;
        _instance = candidate;
        return true;
    }
    static void RegisterNewestWins(T* candidate) { _instance = candidate; }
    static void Clear() { _instance.Reset(); }

private:
    static inline Weak<T> _instance;
};

}  // namespace platform
