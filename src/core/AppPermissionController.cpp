/*
 * Keeps a working list of permission entries and turns them into platform requests. InitSystem
 * must run before StartSystem, which reads the list InitSystem builds and adds the counters that
 * AddChangeSceneCount later uses. Both ways of asking end in ShowPermission, which decides whether
 * a request is sent.
 */
#include "core/AppPermissionController.h"

#include "platform/ads/Permissions.h"
#include "platform/scene/FieldTable.h"

#include <algorithm>

namespace Tamsel::AppPermission {

void AppPermissionController::PermissionData::Describe(Platform::RecordBuilder<PermissionData>& r) {
    r.Field("m_active", &PermissionData::m_active);
    r.Field("m_permissionName", &PermissionData::m_permissionName);
    r.Field("m_showInInit", &PermissionData::m_showInInit);
    r.Field("m_changeSceneTarget", &PermissionData::m_changeSceneTarget);
}

void AppPermissionController::Describe(Platform::TypeBuilder<AppPermissionController>& t) {
    t.Field("m_iOSPermission", &AppPermissionController::m_iOSPermission);
    t.Field("m_androidPermission", &AppPermissionController::m_androidPermission);
    t.Method("AddChangeSceneCount", &AppPermissionController::AddChangeSceneCount);
    t.Method("ShowPermission", &AppPermissionController::ShowPermission);
}

void AppPermissionController::InitSystem() {
    // This is a copy, so counters and in-force flags change here and not in m_androidPermission. A
    // list given to SetAndroidPermissions later has no effect until InitSystem runs again.
    m_activePermission = m_androidPermission;
    std::erase_if(m_activePermission, [](const PermissionData& p) { return !p.m_active; });
}

void AppPermissionController::StartSystem(Core::TamselEngine&) {
    for (PermissionData& p : m_activePermission) {
        if (p.m_showInInit) ShowPermission(p.m_permissionName);
        if (p.m_changeSceneTarget >= 0) p.m_intervalSceneChanges = CapacityData(p.m_changeSceneTarget);
    }
}

void AppPermissionController::UpdateSystem(float) {}

void AppPermissionController::OnChangeScene(int) {}

void AppPermissionController::ShowPermission(std::string permissionType) {
    if (permissionType != kStorage) return;
    if (PlatformHasPermission(Platform::Permissions::kWriteExternalStorage)) return;
    // Counted only past both checks above, so m_requests leaves out unknown names and permissions
    // already held.
    ++m_requests;
    PlatformRequestPermission(Platform::Permissions::kWriteExternalStorage);
}

bool AppPermissionController::PlatformHasPermission(const char* devicePermission) const {
    return Platform::Permissions::HasUserAuthorizedPermission(devicePermission);
}

void AppPermissionController::PlatformRequestPermission(const char* devicePermission) {
    Platform::Permissions::RequestUserPermission(devicePermission);
}

bool AppPermissionController::HasPermission(const std::string& permissionType) const {
    return permissionType == kStorage && PlatformHasPermission(Platform::Permissions::kWriteExternalStorage);
}

void AppPermissionController::AddChangeSceneCount() {
    for (PermissionData& p : m_activePermission) {
        if (!p.m_inForce || !p.m_intervalSceneChanges || p.m_intervalSceneChanges->Max() < 0) continue;
        if (!p.m_intervalSceneChanges->Add()) {
            // Cleared whatever ShowPermission does, so the entry is spent even if the permission
            // is already held and no request goes out.
            p.m_inForce = false;
            ShowPermission(p.m_permissionName);
        }
    }
}

}  // namespace Tamsel::AppPermission
