/*
 * Answers consent requests locally, with every result handed back through the engine's Post queue
 * rather than from inside the call. The order is Update, then LoadConsentForm, then Show on the
 * loaded form: a successful update sets the flag that loading and the status depend on, and the
 * player's choice in the panel ends up in the preference store, from which the status is worked
 * out. Posted work and forms hold the service weakly, so a callback whose service has gone by then
 * is dropped without being called.
 */
#include "platform/LocalConsentService.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/ads/LocalAdsService.h"

namespace platform {
namespace {

static_assert(LocalConsentService::FormSortingOrder > LocalAdsService::InspectorOrder,
              "the consent form is drawn above every full-screen panel of the ads service");

// Error codes as consent SDKs number them.
constexpr int kInternalError = 1;
constexpr int kInvalidOperation = 3;

}  // namespace

// A loaded form: shows its panel once.
class LocalConsentService::Form final : public ConsentForm {
public:
    explicit Form(Weak<LocalConsentService> service) : _service(std::move(service)) {}

    void Show(ConsentCallback onDismissed) override {
        LocalConsentService* service = _service.Get();
        if (!service) return;  // the engine that made the form is gone: nothing can be shown
        if (_used) {
            service->_engine.Post(0, [onDismissed] {
                onDismissed(FormError{kInvalidOperation, "This consent form has already been shown"});
            });
            return;
        }
        // Marked before the panel opens, so a second Show on this form gets the already-shown
        // error even while the first panel is still up.
        _used = true;
        service->ShowForm(*this, std::move(onDismissed));
    }

private:
    Weak<LocalConsentService> _service;
    bool _used = false;
};

LocalConsentService::LocalConsentService(Engine& engine, ConsentMode mode) : _engine(engine), _mode(mode) {}

LocalConsentService::~LocalConsentService() {
    // Closes an open form while the members are still alive. Dismiss stores no decision, so the
    // player's earlier answer, if there is one, stays as it was.
    if (ConsentFormPanel* panel = _panel.Get()) panel->Choose(ConsentFormPanel::Choice::Dismiss);
}

void LocalConsentService::Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) {
    _lastRequest = parameters;
    Weak<LocalConsentService> self(this);
    _engine.Post(Latency, [self, onUpdated = std::move(onUpdated)] {
        LocalConsentService* service = self.Get();
        if (!service) return;
        if (service->_mode == ConsentMode::Error) {
            onUpdated(FormError{kInternalError, "Consent information could not be updated: the consent service cannot "
                                                "be reached"});
            return;
        }
        service->_updated = true;
        onUpdated(std::nullopt);
    });
}

bool LocalConsentService::IsConsentFormAvailable() const { return _updated; }

ConsentStatus LocalConsentService::GetConsentStatus() const {
    // A stored decision does not count until an update succeeds: with 1 kept from an earlier run
    // the status is Unknown at first, then Obtained. A refusal (2) also gives Obtained, since the
    // question has been answered.
    if (!_updated) return ConsentStatus::Unknown;
    if (_mode == ConsentMode::NotRequired) return ConsentStatus::NotRequired;
    return StoredDecision() ? ConsentStatus::Obtained : ConsentStatus::Required;
}

void LocalConsentService::LoadConsentForm(ConsentFormCallback onLoaded) {
    Weak<LocalConsentService> self(this);
    _engine.Post(Latency, [self, onLoaded = std::move(onLoaded)] {
        LocalConsentService* service = self.Get();
        if (!service) return;
        if (!service->_updated) {
            onLoaded(nullptr, FormError{kInvalidOperation, "No consent form to load: update the consent information "
                                                           "first"});
            return;
        }
        onLoaded(std::make_shared<Form>(self), std::nullopt);
    });
}

void LocalConsentService::Reset() {
    // Both parts are needed: the status goes back to Unknown and forms stop loading until the next
    // update, and the stored 0 makes that update lead to Required in the Required mode.
    _updated = false;
    _engine.Prefs().SetInt(DecisionKey, 0);
}

std::optional<int> LocalConsentService::StoredDecision() const {
    // 0 stands for no answer, both as the default and as what Reset writes. A value other than 1
    // or 2, say 7, also counts as unanswered.
    int decision = _engine.Prefs().GetInt(DecisionKey, 0);
    if (decision == Consented || decision == NotConsented) return decision;
    return std::nullopt;
}

void LocalConsentService::ShowForm(Form& /*form*/, ConsentCallback onDismissed) {
    if (_panel) {
        _engine.Post(0, [onDismissed] {
            onDismissed(FormError{kInvalidOperation, "Another consent form is showing"});
        });
        return;
    }
    Weak<LocalConsentService> self(this);
    _panel = &ConsentFormPanel::Open(_engine, FormSortingOrder,
                                     [self, onDismissed = std::move(onDismissed)](ConsentFormPanel::Choice choice) {
                                         if (auto* service = self.Get()) service->Answer(choice, onDismissed);
                                     });
}

void LocalConsentService::Answer(ConsentFormPanel::Choice choice, const ConsentCallback& onDismissed) {
    // Cleared before the dismissal is posted, so onDismissed can show another form without
    // ShowForm refusing it.
    _panel.Reset();
    if (choice == ConsentFormPanel::Choice::Consent) _engine.Prefs().SetInt(DecisionKey, Consented);
    else if (choice == ConsentFormPanel::Choice::DoNotConsent) _engine.Prefs().SetInt(DecisionKey, NotConsented);
    // The dismissal is reported on the next pass of the loop, not inside the tap.
    _engine.Post(0, [onDismissed] { onDismissed(std::nullopt); });
}

}  // namespace platform
