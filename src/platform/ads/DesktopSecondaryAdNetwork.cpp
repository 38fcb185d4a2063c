/*
 * Answers each request of the secondary network interface within the call itself: a log line
 * first, then the one callback that fits, if the caller set it. Load and Show do not look at the
 * initialised flag, so they fail the same way before and after Initialize.
 */
#include "platform/ads/DesktopSecondaryAdNetwork.h"

#include "platform/os/Log.h"

namespace Platform {

const char* SecondaryShowCompletionName(SecondaryShowCompletion state) {
    switch (state) {
        case SecondaryShowCompletion::Completed: return "completed";
        case SecondaryShowCompletion::Skipped: return "skipped";
        case SecondaryShowCompletion::Unknown: return "unknown";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

void DesktopSecondaryAdNetwork::Initialize(const std::string& gameId, bool testMode, SecondaryInitCallbacks callbacks) {
    // Set before the callback runs, so IsInitialized() already answers true inside onComplete.
    m_initialized = true;
    Log::Info("ads: secondary network started for game " + gameId + (testMode ? " (test mode)" : "") +
              " (desktop: no ads)");
    if (callbacks.onComplete) callbacks.onComplete();
}

void DesktopSecondaryAdNetwork::Load(const std::string& placement, SecondaryLoadCallbacks callbacks) {
    Log::Info("ads: no fill for placement " + placement + " on the desktop");
    if (callbacks.onFailed) callbacks.onFailed(placement, "No fill");
}

void DesktopSecondaryAdNetwork::Show(const std::string& placement, SecondaryShowCallbacks callbacks) {
    Log::Info("ads: placement " + placement + " is not ready on the desktop");
    if (callbacks.onFailure) callbacks.onFailure(placement, "Placement " + placement + " is not ready");
}

void DesktopSecondaryAdNetwork::SetMetaData(const std::string& category, const std::string& key, const std::string& value) {
    // Setting the same category and key again replaces the earlier value.
    m_metaData[{category, key}] = value;
    Log::Info("ads: metadata " + category + "." + key + " = " + value);
}

std::optional<std::string> DesktopSecondaryAdNetwork::MetaData(const std::string& category, const std::string& key) const {
    auto it = m_metaData.find({category, key});
    if (it == m_metaData.end()) return std::nullopt;
    return it->second;
}

}  // namespace Platform
