#pragma once
// The entry screen's two actions: on to the map, and a web address opened outside the game (the
// address is set on each link button; only http and https addresses are opened, anything else
// is refused with an error line).
#include <string_view>

#include "platform/Behaviour.h"

namespace map {

class EntryPoint : public platform::Behaviour {
    DECK_BEHAVIOUR(EntryPoint, platform::Behaviour)
public:
    EntryPoint() = default;

    void LoadMapScene();
    void OpenLing(std::string_view link);
};

}  // namespace map
