#pragma once
// Values shared by the advertising network surfaces.
#include <functional>
#include <optional>
#include <string>

namespace Platform {

// What a network reports when a load, a show or a consent step fails.
struct AdError {
    int code = 0;
    std::string message;
};

// Code of "no fill": the network had no ad to give.
constexpr int kAdErrorNoFill = 3;

// Completion of a step that may fail: no error means it went well.
using AdCompletion = std::function<void(const std::optional<AdError>&)>;

// Consent information request of the primary network.
struct ConsentRequest {
    bool tagUnderAgeOfConsent = false;
    // Debug settings for a test device: pretend to be in the European Economic Area.
    bool debugGeographyEea = false;
    std::string testDeviceId;
};

enum class BannerPosition { Bottom, Top };
enum class ScreenOrientation { Portrait, Landscape };

}  // namespace Platform
