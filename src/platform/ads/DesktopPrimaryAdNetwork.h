#pragma once
// The primary network on the desktop, where there is no ad SDK: consent needs no form and ads may
// be requested, start-up completes at once, and every banner, interstitial and rewarded load
// reports "no fill" through its callback (after a log line). Callbacks run before the call
// returns; nothing is touched after a callback has run, so a callback may destroy its banner.
#include "platform/ads/PrimaryAdNetwork.h"

namespace Platform {

class DesktopPrimaryAdNetwork final : public IPrimaryAdNetwork {
public:
    IConsentService& Consent() override { return m_consent; }
    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<IBannerView> CreateAdaptiveBanner(const std::string& unitId, int widthPixels,
                                                      ScreenOrientation orientation, BannerPosition position) override;
    void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) override;
    void LoadRewarded(const std::string& unitId, RewardedLoaded done) override;
    void RunOnMainThread(std::function<void()> work) override;

    bool Initialized() const { return m_initialized; }

private:
    class DesktopConsent final : public IConsentService {
    public:
        void RequestConsentInfoUpdate(const ConsentRequest& request, AdCompletion done) override;
        void LoadAndShowConsentFormIfRequired(AdCompletion done) override;
        bool CanRequestAds() const override { return true; }
    };
    DesktopConsent m_consent;
    bool m_initialized = false;
};

}  // namespace Platform
