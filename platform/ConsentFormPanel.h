#pragma once
// The consent form on screen: a dim layer over the whole screen that keeps taps from the game
// under it, a card with a short text and the player's choices: "Consent", "Do not consent" and
// a close button that dismisses the form without an answer. Each button runs an operation that
// scripts select: button:Consent, button:DoNotConsent, button:CloseConsentForm.
//
// The consent service builds it as a root of the persistent scene, on the overlay, above
// everything else (a full-screen ad included), and destroys it once the player has chosen. It
// does not hold the game, but it takes taps while something under it does (Engine::
// TakeTapsWhileHeld), so a form that comes up over an ad, or under which an ad opens, is
// answered first; the ad is closed afterwards. The form is an overlay panel
// (platform/ui/OverlayPanel): it covers the whole screen at any shape, the card in its middle;
// its places are in platform/ConsentFormLayout.h.
#include <functional>

#include "platform/Behaviour.h"

namespace platform {

class Engine;

class ConsentFormPanel : public Behaviour {
    DECK_BEHAVIOUR(ConsentFormPanel, Behaviour)
public:
    enum class Choice { Consent, DoNotConsent, Dismiss };

    // Builds the panel in the persistent scene; `onChoice` gets the player's choice once.
    static ConsentFormPanel& Open(Engine& engine, int sortingOrder, std::function<void(Choice)> onChoice);

    // The player's choice: closes the panel and reports the choice. Later calls do nothing.
    void Choose(Choice choice);

    void DescribeMembers(Members& members) const override;

private:
    std::function<void(Choice)> _onChoice;
    bool _chosen = false;
};

}  // namespace platform
