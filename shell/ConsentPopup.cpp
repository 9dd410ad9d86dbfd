/*
 * Asks for the player's consent through the platform's consent service, one callback leading to
 * the next: update the consent info, load the form, show it, load again. The loop ends when the
 * status is no longer Required, when no form is available, or on an error, which is logged and not
 * retried. All state lives in Flow; the component starts one on its first frame and forwards its
 * own step methods to it.
 */
#include "shell/ConsentPopup.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"

namespace shell {

// The flow's steps and its state. The service's callbacks keep it alive, so the steps go on
// after the component (and its scene) are gone.
struct ConsentPopup::Flow : std::enable_shared_from_this<Flow> {
    explicit Flow(platform::Engine& engine, bool askOnce = false) : _engine(&engine), _askOnce(askOnce) {}

    // Asked for at every step: the engine outlives every flow, the service it holds may be replaced.
    platform::ConsentService& Consent() const { return _engine->Consent(); }

    // The flow must already be owned by a shared_ptr, since shared_from_this throws otherwise;
    // both callers create it with make_shared.
    void Start(const std::string& testDeviceHashedId) {
        platform::ConsentDebugSettings debugSettings;
        debugSettings.debugGeography = platform::DebugGeography::Eea;
        debugSettings.testDeviceHashedIds = {testDeviceHashedId};
        platform::ConsentRequestParameters request;
        request.tagForUnderAgeOfConsent = false;
        request.debugSettings = debugSettings;
        Consent().Update(request, [self = shared_from_this()](const auto& error) { self->OnConsentInfoUpdated(error); });
    }

    void OnConsentInfoUpdated(const std::optional<platform::FormError>& error) {
        if (error) {
            platform::Log::Error(error->message);
            return;
        }
        if (Consent().IsConsentFormAvailable()) LoadConsentForm();
    }

    void LoadConsentForm() {
        Consent().LoadConsentForm(
            [self = shared_from_this()](const auto& form, const auto& error) { self->OnLoadConsentForm(form, error); });
    }

    void OnLoadConsentForm(const std::shared_ptr<platform::ConsentForm>& form,
                           const std::optional<platform::FormError>& error) {
        if (error) {
            platform::Log::Error(error->message);
            return;
        }
        // Stored before the null check, so a load that yields no form also replaces the earlier
        // one. After an error the earlier form stays.
        consentForm = form;
        if (!consentForm) return;
        if (_askOnce) {
            // Asked for by the player: shown whatever the status, once.
            _askOnce = false;
            // This callback goes neither to OnShowForm nor back to loading, which is what limits
            // the request to a single showing.
            consentForm->Show([](const auto& showError) {
                if (showError) platform::Log::Error(showError->message);
            });
            return;
        }
        // With any other status the form stays loaded but is not shown, and the flow ends here.
        if (Consent().GetConsentStatus() == platform::ConsentStatus::Required)
            consentForm->Show([self = shared_from_this()](const auto& showError) { self->OnShowForm(showError); });
    }

    void OnShowForm(const std::optional<platform::FormError>& error) {
        if (error) {
            platform::Log::Error(error->message);
            return;
        }
        // Loading again is how the answer gets checked: OnLoadConsentForm reads the status anew
        // and shows the form once more only if it is still Required.
        LoadConsentForm();
    }

    platform::Engine* _engine;
    bool _askOnce;
    std::shared_ptr<platform::ConsentForm> consentForm;
};

// Needs no component: the flow is stored nowhere else, so its form does not appear in a popup's
// ConsentForm().
void ConsentPopup::AskAgain(platform::Engine& engine, const std::string& testDeviceHashedId) {
    // The service's callbacks keep the flow alive until the form has been shown.
    std::make_shared<Flow>(engine, true)->Start(testDeviceHashedId);
}

ConsentPopup::ConsentPopup() = default;
ConsentPopup::ConsentPopup(std::string testDeviceHashedId) : _testDeviceHashedId(std::move(testDeviceHashedId)) {}

void ConsentPopup::OnFirstFrame() {
    _flow = std::make_shared<Flow>(GetEngine());
    _flow->Start(_testDeviceHashedId);
}

// Like the other forwarding methods below, it does nothing until OnFirstFrame has created the
// flow.
void ConsentPopup::OnConsentInfoUpdated(const std::optional<platform::FormError>& error) {
    if (_flow) _flow->OnConsentInfoUpdated(error);
}

void ConsentPopup::LoadConsentForm() {
    if (_flow) _flow->LoadConsentForm();
}

void ConsentPopup::OnLoadConsentForm(const std::shared_ptr<platform::ConsentForm>& consentForm,
                                     const std::optional<platform::FormError>& error) {
    if (_flow) _flow->OnLoadConsentForm(consentForm, error);
}

void ConsentPopup::OnShowForm(const std::optional<platform::FormError>& error) {
    if (_flow) _flow->OnShowForm(error);
}

// Returns a reference, so the case without a flow needs a static empty pointer to refer to. The
// reference follows the flow's current form; copy the pointer to hold on to one form.
const std::shared_ptr<platform::ConsentForm>& ConsentPopup::ConsentForm() const {
    static const std::shared_ptr<platform::ConsentForm> none;
    return _flow ? _flow->consentForm : none;
}

DECK_MEMBERS(ConsentPopup,
    DECK_SHOWN(_consentForm, self.ConsentForm() ? ::platform::MemberJson("ConsentForm") : ::platform::MemberJson(nullptr)),
    DECK_FIELD(_testDeviceHashedId),
    DECK_SHOWN(enabled, self.Enabled()))

}  // namespace shell
