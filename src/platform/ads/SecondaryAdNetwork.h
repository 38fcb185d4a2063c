#pragma once
// The secondary advertising network as the app sees it: initialisation with a game id, named
// placements that are loaded and shown, and privacy metadata. Callbacks may run before the call
// that triggers them returns.
#include <functional>
#include <string>

namespace Platform {

enum class SecondaryShowCompletion { Skipped, Completed, Unknown };

struct SecondaryInitCallbacks {
    std::function<void()> onComplete;
    std::function<void(const std::string& message)> onFailed;
};

struct SecondaryLoadCallbacks {
    std::function<void(const std::string& placement)> onLoaded;
    std::function<void(const std::string& placement, const std::string& message)> onFailed;
};

struct SecondaryShowCallbacks {
    std::function<void(const std::string& placement)> onStart;
    std::function<void(const std::string& placement, const std::string& message)> onFailure;
    std::function<void(const std::string& placement, SecondaryShowCompletion state)> onComplete;
};

// "completed", "skipped" or "unknown".
const char* SecondaryShowCompletionName(SecondaryShowCompletion state);

class ISecondaryAdNetwork {
public:
    virtual ~ISecondaryAdNetwork() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, SecondaryInitCallbacks callbacks) = 0;
    virtual void Load(const std::string& placement, SecondaryLoadCallbacks callbacks) = 0;
    virtual void Show(const std::string& placement, SecondaryShowCallbacks callbacks) = 0;
    // Privacy metadata, e.g. ("privacy", "mode", "app") or ("user", "nonbehavioral", "true").
    virtual void SetMetaData(const std::string& category, const std::string& key, const std::string& value) = 0;
};

}  // namespace Platform
