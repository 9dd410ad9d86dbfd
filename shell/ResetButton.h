#pragma once
// The reset button's behaviour: erases every saved value and starts the app again at its first
// scene (build position 0), without a sound or a question.
//
// The erase also sets the services that outlive scenes back to a fresh start: objects that keep a
// stored value in memory read it again when the store announces the erase (the coin counter, the
// audio manager's pause flag), and the haptics switch, which only a settings menu turns off, is
// turned on again, as the switches now read on.
#include "platform/Behaviour.h"

namespace shell {

class ResetButton : public platform::Behaviour {
    DECK_BEHAVIOUR(ResetButton, platform::Behaviour)
public:
    void ResetSaves();
};

}  // namespace shell
