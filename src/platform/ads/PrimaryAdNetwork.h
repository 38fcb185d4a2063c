#pragma once
// The primary advertising network as the app sees it: a consent service, SDK start-up, adaptive
// banners, interstitials, rewarded ads and an executor that moves SDK callbacks to the main
// thread. Implementations: DesktopPrimaryAdNetwork (no ads) and, later, simulated ones.
//
// Callbacks may run before the call that triggers them returns (the desktop network does so); a
// callback may destroy the ad object that calls it.
#include "platform/ads/AdTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform {

class IConsentService {
public:
    virtual ~IConsentService() = default;
    virtual void RequestConsentInfoUpdate(const ConsentRequest& request, AdCompletion done) = 0;
    // Shows the consent form when the user still has to answer one; `done` when it is dismissed.
    virtual void LoadAndShowConsentFormIfRequired(AdCompletion done) = 0;
    virtual bool CanRequestAds() const = 0;
};

class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void SetOnLoaded(std::function<void()> onLoaded) = 0;
    virtual void SetOnFailed(std::function<void(const AdError&)> onFailed) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsVisible() const = 0;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void SetOnFullScreenClosed(std::function<void()> onClosed) = 0;
    virtual void Destroy() = 0;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual bool CanShowAd() const = 0;
    // `onReward` runs when the network grants the reward.
    virtual void Show(std::function<void()> onReward) = 0;
    virtual void SetOnFullScreenClosed(std::function<void()> onClosed) = 0;
    virtual void Destroy() = 0;
};

class IPrimaryAdNetwork {
public:
    virtual ~IPrimaryAdNetwork() = default;
    virtual IConsentService& Consent() = 0;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // An adaptive banner as wide as `widthPixels` for the orientation; the unit id is trimmed.
    virtual std::unique_ptr<IBannerView> CreateAdaptiveBanner(const std::string& unitId, int widthPixels,
                                                              ScreenOrientation orientation, BannerPosition position) = 0;
    // Exactly one of the two arguments is set.
    using InterstitialLoaded = std::function<void(std::unique_ptr<IInterstitialAd>, const std::optional<AdError>&)>;
    using RewardedLoaded = std::function<void(std::unique_ptr<IRewardedAd>, const std::optional<AdError>&)>;
    virtual void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) = 0;
    virtual void LoadRewarded(const std::string& unitId, RewardedLoaded done) = 0;
    // Runs `work` on the main thread (at once when called there).
    virtual void RunOnMainThread(std::function<void()> work) = 0;
};

}  // namespace Platform
