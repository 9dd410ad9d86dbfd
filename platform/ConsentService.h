#pragma once
// The privacy-consent service: whether the player must be asked before ads may be personalised,
// and the form that asks. It is the seam for a real consent SDK's adapter; the game here runs on
// LocalConsentService. Every callback is delivered on the frame loop's thread, never inside the
// call that asked for it.
//
// The flow a caller follows: Update the consent information with request parameters; once that
// has answered without an error, ask IsConsentFormAvailable; LoadConsentForm; read
// GetConsentStatus; Show the loaded form while the status is Required. A form is shown at most
// once: a form that has been shown, or is showing, refuses a second Show with an error.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ConsentStatus {
    Unknown,      // not yet determined: the information was never updated
    NotRequired,  // the player's region does not ask for consent
    Required,     // consent must be gathered: show the form
    Obtained,     // the player has answered the form
};

// Which region the service acts as if the device were in, for test devices.
enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    // Hashed identifiers of the devices the debug settings apply to.
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    // Whether the player is tagged as under the age of consent.
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

// What the service reports when a step fails.
struct FormError {
    int errorCode = 0;
    std::string message;
};

using ConsentCallback = std::function<void(const std::optional<FormError>& error)>;

// A loaded consent form. Show draws it over everything; the callback runs once the player has
// dismissed it (with or without an answer), or at once with an error when it cannot be shown.
class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void Show(ConsentCallback onDismissed) = 0;
};

using ConsentFormCallback =
    std::function<void(const std::shared_ptr<ConsentForm>& form, const std::optional<FormError>& error)>;

class ConsentService {
public:
    virtual ~ConsentService() = default;

    // Asks for the consent information of this player with these parameters.
    virtual void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) = 0;
    // Whether a form can be loaded; false until an update has answered.
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    // Loads a form; the callback gets the form, or nothing and an error.
    virtual void LoadConsentForm(ConsentFormCallback onLoaded) = 0;
    // Forgets the player's answer (for testing, as consent SDKs offer it).
    virtual void Reset() = 0;
};

}  // namespace platform
