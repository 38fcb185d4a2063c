/*
 * Stands in for an advertising network where there are no ads: start-up and consent succeed at
 * once, and every load ends in "no fill". Completions are called before the method returns, so a
 * caller must be ready for its callback to run inside its own call. Banners are real objects that
 * accept callbacks and commands but never become visible. Empty callbacks are allowed and skipped.
 */
#include "platform/ads/DesktopPrimaryAdNetwork.h"

#include "platform/os/Log.h"

#include <cctype>
#include <utility>

namespace Platform {

namespace {

const AdError kNoFill{kAdErrorNoFill, "No fill."};

// Narrows [begin, end) from both sides: " ab " ends with begin 1 and end 3 and yields "ab". Blank
// text meets begin == end and yields an empty string.
std::string Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

class DesktopBanner final : public IBannerView {
public:
    explicit DesktopBanner(std::string unitId) : m_unitId(std::move(unitId)) {}
    void SetOnLoaded(std::function<void()> onLoaded) override { m_onLoaded = std::move(onLoaded); }
    void SetOnFailed(std::function<void(const AdError&)> onFailed) override { m_onFailed = std::move(onFailed); }
    // Reports failure through the callback instead of returning it, so SetOnFailed has to be
    // called first for the caller to hear of it. After Destroy a load is ignored and no callback
    // comes.
    void Load() override {
        if (m_destroyed) return;
        Log::Info("ads: no banner on the desktop (" + m_unitId + ")");
        auto onFailed = m_onFailed;  // the callback may destroy this banner
        if (onFailed) onFailed(kNoFill);
    }
    // A banner that never loaded has nothing to show.
    void Show() override {}
    void Hide() override {}
    void Destroy() override { m_destroyed = true; }
    bool IsVisible() const override { return false; }

private:
    std::string m_unitId;
    std::function<void()> m_onLoaded;
    std::function<void(const AdError&)> m_onFailed;
    bool m_destroyed = false;
};

}  // namespace

// The request changes only the log text; the answer is success in either case.
void DesktopPrimaryAdNetwork::DesktopConsent::RequestConsentInfoUpdate(const ConsentRequest& request, AdCompletion done) {
    Log::Info(std::string("ads: consent information is up to date (desktop)") +
              (request.debugGeographyEea ? ", debug geography EEA" : ""));
    if (done) done(std::nullopt);
}

void DesktopPrimaryAdNetwork::DesktopConsent::LoadAndShowConsentFormIfRequired(AdCompletion done) {
    // No consent form is required on the desktop.
    if (done) done(std::nullopt);
}

// The flag is set before the callback, so code run from onComplete already finds the network
// initialized.
void DesktopPrimaryAdNetwork::Initialize(std::function<void()> onComplete) {
    m_initialized = true;
    Log::Info("ads: primary network started (desktop: no ads)");
    if (onComplete) onComplete();
}

std::unique_ptr<IBannerView> DesktopPrimaryAdNetwork::CreateAdaptiveBanner(const std::string& unitId, int widthPixels,
                                                                           ScreenOrientation, BannerPosition) {
    (void)widthPixels;
    // The banner keeps the trimmed id for its log line; width, orientation and position have no
    // effect here.
    return std::make_unique<DesktopBanner>(Trimmed(unitId));
}

void DesktopPrimaryAdNetwork::LoadInterstitial(const std::string& unitId, InterstitialLoaded done) {
    Log::Info("ads: no interstitial on the desktop (" + Trimmed(unitId) + ")");
    // A null ad comes together with the error, so the receiver must check before using the ad.
    // LoadRewarded answers in the same way.
    if (done) done(nullptr, kNoFill);
}

void DesktopPrimaryAdNetwork::LoadRewarded(const std::string& unitId, RewardedLoaded done) {
    Log::Info("ads: no rewarded ad on the desktop (" + Trimmed(unitId) + ")");
    if (done) done(nullptr, kNoFill);
}

// Runs the work at once on the calling thread, without a queue, so it has finished when this
// returns.
void DesktopPrimaryAdNetwork::RunOnMainThread(std::function<void()> work) {
    // The desktop network calls back on the main thread only.
    if (work) work();
}

}  // namespace Platform
