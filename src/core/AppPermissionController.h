#pragma once
// Asks the user for the runtime permissions the app needs, at start or after a number of scene
// changes. "Storage" (the Android permission android.permission.WRITE_EXTERNAL_STORAGE) is the
// only name it knows; any other name is neither asked for nor reported as held. On the desktop
// every permission is held, so nothing is ever asked.
//
//   InitSystem     the active list = the Android list without the entries whose m_active is false
//   StartSystem    for each active entry in order: m_showInInit -> ShowPermission; a
//                  m_changeSceneTarget of 0 or more gets a scene-change counter of that maximum
//   AddChangeSceneCount  counts one scene change for every entry still in force with a counter;
//                  an entry whose counter was already full stops being in force and is asked
//                  for once
#include "core/CapacityData.h"
#include "core/ISystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tamsel::AppPermission {

class AppPermissionController : public Platform::Component, public Core::ISystem {
    FERN_COMPONENT(AppPermissionController)
public:
    static constexpr const char* kStorage = "Storage";

    struct PermissionData {
        FERN_RECORD(PermissionData)

        bool m_active = false;
        std::string m_permissionName;
        bool m_showInInit = false;
        std::int32_t m_changeSceneTarget = -1;
        // Made at start when m_changeSceneTarget is 0 or more; not scene data.
        std::optional<CapacityData> m_intervalSceneChanges;
        // Still waiting for its scene-change request; not scene data.
        bool m_inForce = true;
    };

    void InitSystem() override;
    void StartSystem(Core::TamselEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int buildIndex) override;

    void ShowPermission(std::string permissionType);
    bool HasPermission(const std::string& permissionType) const;
    void AddChangeSceneCount();
    void SetAdsStatus(bool isShowAds) { m_isShowAds = isShowAds; }

    const std::vector<PermissionData>& ActivePermissions() const { return m_activePermission; }
    void SetAndroidPermissions(std::vector<PermissionData> list) { m_androidPermission = std::move(list); }
    bool IsShowAds() const { return m_isShowAds; }
    // How many times a request went to the platform (for the tests and the log).
    int RequestCount() const { return m_requests; }

protected:
    // The platform's check and request for a permission of the device (overridden by tests).
    virtual bool PlatformHasPermission(const char* devicePermission) const;
    virtual void PlatformRequestPermission(const char* devicePermission);

private:
    std::vector<PermissionData> m_iOSPermission;   // scene data for the other mobile platform; unused here
    std::vector<PermissionData> m_androidPermission;
    bool m_isShowAds = false;
    std::vector<PermissionData> m_activePermission;
    int m_requests = 0;
};

}  // namespace Tamsel::AppPermission
