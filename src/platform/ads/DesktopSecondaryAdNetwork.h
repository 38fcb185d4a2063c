#pragma once
// The secondary network on the desktop: initialisation succeeds, every placement load reports
// "no fill" and every show fails as not ready, each after a log line. Metadata is kept so it can
// be checked. Callbacks run before the call returns.
#include "platform/ads/SecondaryAdNetwork.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Platform {

class DesktopSecondaryAdNetwork final : public ISecondaryAdNetwork {
public:
    bool IsInitialized() const override { return m_initialized; }
    void Initialize(const std::string& gameId, bool testMode, SecondaryInitCallbacks callbacks) override;
    void Load(const std::string& placement, SecondaryLoadCallbacks callbacks) override;
    void Show(const std::string& placement, SecondaryShowCallbacks callbacks) override;
    void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override;

    std::optional<std::string> MetaData(const std::string& category, const std::string& key) const;

private:
    bool m_initialized = false;
    std::map<std::pair<std::string, std::string>, std::string> m_metaData;
};

}  // namespace Platform
