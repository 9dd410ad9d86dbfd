#pragma once

// How a level ended, and the two small interfaces through which scene objects react to the start
// and the end of a level.

namespace battle {

enum class FinishType { None = 0, Win = 1, Lose = 2 };

// Implemented by objects that react to the end of a level (win window, counters, lose window).
class IFinishable {
public:
    virtual ~IFinishable() = default;
    virtual void StartActionOnWin() = 0;
    virtual void StartActionOnLose() = 0;
};

// Implemented by objects that act when the player taps the start window away.
class IStartable {
public:
    virtual ~IStartable() = default;
    virtual void StartGameAction() = 0;
};

}  // namespace battle
