#pragma once
// A banner view of a mobile advertising service: a strip of a fixed size at a screen position.
// Whoever creates it owns it. A loaded banner shows itself at once unless hidden; a tap on it
// records a click and opens the advertiser's page full-screen, whose closing is reported too.
#include <string_view>

#include "platform/Event.h"
#include "platform/Weak.h"
#include "platform/ads/AdTypes.h"

namespace platform {

class BannerView : public Tracked {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the banner from the screen for good; the view loads and shows nothing after this.
    virtual void Destroy() = 0;
    // "empty", "loading", "shown", "hidden", "failed" or "destroyed", for scripts and the debug view.
    virtual std::string_view StateName() const = 0;

    Event<> OnBannerAdLoaded;
    Event<const AdError&> OnBannerAdLoadFailed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdValue&> OnAdPaid;
};

}  // namespace platform
