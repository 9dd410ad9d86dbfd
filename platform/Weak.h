#pragma once
// Weak references. Every node and behaviour carries a life token that it clears when it is
// destroyed; a Weak<T> keeps the token, not the object, and reads as empty from then on. Anything
// kept across frames (single instances, subscribers, tween targets, routines) holds a Weak.
#include <memory>

namespace platform {

struct LifeToken {
    bool alive = true;
};

class Tracked {
public:
    Tracked() = default;
    ~Tracked() { _token->alive = false; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    const std::shared_ptr<LifeToken>& Token() const { return _token; }
    bool IsAlive() const { return _token->alive; }

protected:
    void MarkDead() { _token->alive = false; }

private:
    std::shared_ptr<LifeToken> _token = std::make_shared<LifeToken>();
};

template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : _token(target ? target->Token() : nullptr), _target(target) {}
    template <typename U>
    Weak(const Weak<U>& other) : Weak(static_cast<T*>(other.Get())) {}

    T* Get() const { return _token && _token->alive ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(const Weak& other) const { return Get() == other.Get(); }
    void Reset() { *this = Weak(); }

private:
    std::shared_ptr<LifeToken> _token;
    T* _target = nullptr;
};

}  // namespace platform
