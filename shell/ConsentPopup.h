#pragma once
// The consent flow of the splash. It starts disabled; once SplashScene enables it, its start-up
// (before its first frame) asks the consent service to update the consent information, as for a
// test device in the European Economic Area with the configured test-device identifier and no
// tag for users under the age of consent. Then, step by step as the service answers: a form is
// loaded when one is available, shown while the status is "required", and loaded and shown again
// each time the player dismisses it while the status stays "required". Each error the service
// reports is logged as an error and ends the flow.
//
// The flow outlives the splash: the service's callbacks hold the flow's own state (the last
// form), not the component, so a form that is still required is loaded and shown over the entry
// scene after the splash has gone.
//
// AskAgain is the settings menu's way back to the form: the same request, then one form shown
// whatever the status, so a player who answered can change the answer; the service stores the
// new one, and it is the answer from then on.
#include <memory>
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/ConsentService.h"

namespace platform {
class Engine;
class Members;
}  // namespace platform

namespace shell {

class ConsentPopup : public platform::Behaviour {
    DECK_BEHAVIOUR(ConsentPopup, platform::Behaviour)
public:
    ConsentPopup();
    // `testDeviceHashedId`: 32 upper-case hexadecimal digits (configuration).
    explicit ConsentPopup(std::string testDeviceHashedId);

    void OnConsentInfoUpdated(const std::optional<platform::FormError>& error);
    void LoadConsentForm();
    void OnLoadConsentForm(const std::shared_ptr<platform::ConsentForm>& consentForm,
                           const std::optional<platform::FormError>& error);
    void OnShowForm(const std::optional<platform::FormError>& error);

    // The form last loaded.
    const std::shared_ptr<platform::ConsentForm>& ConsentForm() const;

    // Updates the consent information as the start-up does and shows one form, answered or not.
    static void AskAgain(platform::Engine& engine, const std::string& testDeviceHashedId);

    void OnFirstFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    std::string _testDeviceHashedId;

private:
    struct Flow;
    std::shared_ptr<Flow> _flow;
};

}  // namespace shell
