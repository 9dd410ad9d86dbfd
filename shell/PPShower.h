#pragma once
// The stand-alone privacy-policy button's behaviour: opens the privacy button's policy address
// (configuration, set by the scene), without a sound.
#include <string>

#include "platform/Behaviour.h"

namespace shell {

class PPShower : public platform::Behaviour {
    DECK_BEHAVIOUR(PPShower, platform::Behaviour)
public:
    PPShower() = default;
    explicit PPShower(std::string policyAddress) : _policyAddress(std::move(policyAddress)) {}

    void ShowPolicy();

    void DescribeMembers(platform::Members& members) const override;

    std::string _policyAddress;
};

}  // namespace shell
