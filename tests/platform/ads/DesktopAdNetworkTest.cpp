#include "platform/ads/AdNetworks.h"
#include "platform/ads/DesktopPrimaryAdNetwork.h"
#include "platform/ads/DesktopSecondaryAdNetwork.h"
#include "platform/ads/Permissions.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

TEST(DesktopPrimaryAdNetwork, ConsentAndStartSucceedAndEveryLoadReportsNoFill) {
    FernTest::LogCapture log;
    DesktopPrimaryAdNetwork network;
    std::vector<std::string> steps;

    ConsentRequest request;
    request.debugGeographyEea = true;
    request.testDeviceId = "TEST-DEVICE";
    // The steps are nested because each needs the one before: the form is requested once the
    // update has reported, and the network starts only if consent then allows ads. An empty
    // optional means success.
    network.Consent().RequestConsentInfoUpdate(request, [&](const std::optional<AdError>& e) {
        steps.push_back(e ? "update failed" : "updated");
        network.Consent().LoadAndShowConsentFormIfRequired([&](const std::optional<AdError>& f) {
            steps.push_back(f ? "form failed" : "form done");
            if (network.Consent().CanRequestAds()) network.Initialize([&] { steps.push_back("started"); });
        });
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"updated", "form done", "started"}));
    EXPECT_TRUE(network.Initialized());

    std::optional<AdError> interstitialError, rewardedError;
    bool gotAd = false;
    // The flag only ever turns true, so one check after both loads covers both callbacks.
    network.LoadInterstitial(" unit-i ", [&](std::unique_ptr<IInterstitialAd> ad, const std::optional<AdError>& e) {
        gotAd = gotAd || ad != nullptr;
        interstitialError = e;
    });
    network.LoadRewarded("unit-r", [&](std::unique_ptr<IRewardedAd> ad, const std::optional<AdError>& e) {
        gotAd = gotAd || ad != nullptr;
        rewardedError = e;
    });
    EXPECT_FALSE(gotAd);
    // Both errors must be present before their codes are read below; reading an empty optional
    // would be undefined.
    ASSERT_TRUE(interstitialError && rewardedError);
    EXPECT_EQ(interstitialError->code, kAdErrorNoFill);
    EXPECT_EQ(rewardedError->code, kAdErrorNoFill);
    EXPECT_GE(log.CountContaining("(unit-i)", LogLevel::Info), 1);  // the unit id is trimmed

    bool ran = false;
    // The work runs within the call itself, so the flag is already set on the next line.
    network.RunOnMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(DesktopPrimaryAdNetwork, ABannerFailsWithNoFillAndMayBeDestroyedFromItsOwnCallback) {
    DesktopPrimaryAdNetwork network;
    std::unique_ptr<IBannerView> banner =
        network.CreateAdaptiveBanner("  banner-unit\n", 1080, ScreenOrientation::Portrait, BannerPosition::Bottom);
    ASSERT_NE(banner, nullptr);
    bool loaded = false;
    std::optional<AdError> failure;
    banner->SetOnLoaded([&] { loaded = true; });
    // The error is copied first, since the reference may not outlive the banner. After the reset
    // the callback touches nothing more, and Load must not use the banner's members once the
    // callback returns, because the object is gone by then.
    banner->SetOnFailed([&](const AdError& e) {
        failure = e;
        banner->Hide();
        banner->Destroy();
        banner.reset();  // as the ads controller does when no banner ever loaded
    });
    if (banner) banner->Load();
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, kAdErrorNoFill);
    // Shows that the callback really destroyed the banner while Load was running.
    EXPECT_EQ(banner, nullptr);
}

TEST(DesktopSecondaryAdNetwork, InitialisesThenReportsNoFillAndNotReadyAndKeepsMetadata) {
    DesktopSecondaryAdNetwork network;
    EXPECT_FALSE(network.IsInitialized());
    std::vector<std::string> events;
    network.Initialize("game-1", false, {[&] { events.push_back("init complete"); }, [&](const std::string& m) {
                                             events.push_back("init failed " + m);
                                         }});
    EXPECT_TRUE(network.IsInitialized());
    network.Load("video", {[&](const std::string& p) { events.push_back("loaded " + p); },
                           [&](const std::string& p, const std::string&) { events.push_back("load failed " + p); }});
    // Nothing was loaded for this placement, so Show reports a failure; neither the start nor the
    // completion callback may run, which the exact event list below confirms.
    network.Show("rewardedVideo",
                 {[&](const std::string& p) { events.push_back("start " + p); },
                  [&](const std::string& p, const std::string&) { events.push_back("show failed " + p); },
                  [&](const std::string& p, SecondaryShowCompletion s) {
                      events.push_back("complete " + p + " " + SecondaryShowCompletionName(s));
                  }});
    EXPECT_EQ(events, (std::vector<std::string>{"init complete", "load failed video", "show failed rewardedVideo"}));

    // Values are kept by category and key together. The second write to "privacy" / "mode"
    // replaces "mixed" with "app", and "mode" under "user" stays unset although the same key
    // exists under "privacy".
    network.SetMetaData("privacy", "mode", "mixed");
    network.SetMetaData("user", "nonbehavioral", "true");
    network.SetMetaData("privacy", "mode", "app");
    EXPECT_EQ(network.MetaData("privacy", "mode"), std::optional<std::string>("app"));
    EXPECT_EQ(network.MetaData("user", "nonbehavioral"), std::optional<std::string>("true"));
    EXPECT_EQ(network.MetaData("user", "mode"), std::nullopt);
    EXPECT_STREQ(SecondaryShowCompletionName(SecondaryShowCompletion::Completed), "completed");
}

TEST(AdNetworks, DesktopNetworksByDefaultAndReplaceable) {
    EXPECT_NE(dynamic_cast<DesktopPrimaryAdNetwork*>(&AdNetworks::Primary()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopSecondaryAdNetwork*>(&AdNetworks::Secondary()), nullptr);
    auto replacement = std::make_unique<DesktopSecondaryAdNetwork>();
    // The address is noted before ownership moves away, and afterwards it is only compared, never
    // followed.
    ISecondaryAdNetwork* raw = replacement.get();
    AdNetworks::SetSecondary(std::move(replacement));
    EXPECT_EQ(&AdNetworks::Secondary(), raw);
    // Passing null brings back the desktop network instead of leaving none, so later callers still
    // get a valid reference.
    AdNetworks::SetSecondary(nullptr);
    EXPECT_NE(&AdNetworks::Secondary(), raw);
    EXPECT_NE(dynamic_cast<DesktopSecondaryAdNetwork*>(&AdNetworks::Secondary()), nullptr);
}

TEST(Permissions, AreHeldOnTheDesktopAndARequestOnlyLogs) {
    FernTest::LogCapture log;
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(Permissions::kWriteExternalStorage));
    Permissions::RequestUserPermission(Permissions::kWriteExternalStorage);
    // Exactly one entry: the request logs the permission's name, while the check before it does
    // not.
    EXPECT_EQ(log.CountContaining("android.permission.WRITE_EXTERNAL_STORAGE", LogLevel::Info), 1);
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(Permissions::kWriteExternalStorage));
}
