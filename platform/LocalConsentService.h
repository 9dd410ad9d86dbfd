#pragma once
// The consent service the game runs on here: it behaves as a consent SDK does, without a
// network. Its answers come on the frame loop after a short latency (real time, so a paused
// game still gets them); its form is a panel drawn over everything (ConsentFormPanel).
//
// Where the player is, by mode:
//   Required     a region that asks for consent, as the European Economic Area that the game's
//                request names as its debug geography: the status is Required until the player
//                answers a form, Obtained from then on;
//   NotRequired  a region that does not ask: the status is NotRequired (a form can still be
//                loaded, as the SDKs allow);
//   Error        the service cannot be reached: every update fails with an error.
//
// The answer is kept in the preference store under DecisionKey (1 consented, 2 did not), the
// way consent SDKs keep theirs in the app's preferences: outside the app data folder, so a reset
// of progress does not forget it and the player is asked once. Reset() forgets it.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ConsentFormPanel.h"
#include "platform/ConsentService.h"
#include "platform/Weak.h"

namespace platform {

class Engine;

enum class ConsentMode { Required, NotRequired, Error };

class LocalConsentService final : public ConsentService, public Tracked {
public:
    static constexpr std::string_view DecisionKey = "ConsentDecision";
    static constexpr int Consented = 1;
    static constexpr int NotConsented = 2;
    // How long an update or a form load takes to answer, in real seconds.
    static constexpr double Latency = 0.1;
    // The form's place among the overlay's sorting orders: above every scene's windows and above
    // everything the ads service draws (banners, full-screen ads, the ad inspector), so the
    // player is asked before an ad can be seen or tapped.
    static constexpr int FormSortingOrder = 1200;

    explicit LocalConsentService(Engine& engine, ConsentMode mode = ConsentMode::Required);
    ~LocalConsentService() override;

    void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) override;
    bool IsConsentFormAvailable() const override;
    ConsentStatus GetConsentStatus() const override;
    void LoadConsentForm(ConsentFormCallback onLoaded) override;
    void Reset() override;

    ConsentMode Mode() const { return _mode; }
    // The parameters of the latest update, for tests and the debug view.
    const std::optional<ConsentRequestParameters>& LastRequest() const { return _lastRequest; }
    // The panel of the form on screen, or nullptr.
    ConsentFormPanel* ShowingPanel() const { return _panel.Get(); }

private:
    class Form;

    // Shows `form`'s panel, or answers with an error when it cannot.
    void ShowForm(Form& form, ConsentCallback onDismissed);
    void Answer(ConsentFormPanel::Choice choice, const ConsentCallback& onDismissed);
    std::optional<int> StoredDecision() const;

    Engine& _engine;
    ConsentMode _mode;
    bool _updated = false;  // an update has answered without an error
    std::optional<ConsentRequestParameters> _lastRequest;
    Weak<ConsentFormPanel> _panel;
};

}  // namespace platform
