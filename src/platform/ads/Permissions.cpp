/*
 * Answers permission queries with a constant and turns requests into a log line, whatever
 * permission name is passed in.
 */
#include "platform/ads/Permissions.h"

#include "platform/os/Log.h"

#include <string>

namespace Platform {

bool Permissions::HasUserAuthorizedPermission(std::string_view) { return true; }

void Permissions::RequestUserPermission(std::string_view permission) {
    Log::Info("permission " + std::string(permission) + " is held on the desktop; nothing to ask");
}

}  // namespace Platform
