#pragma once
// Runtime permissions of the device. On the desktop every permission is held: Has...() answers
// true and a request only logs (callers do not wait for an answer).
#include <string_view>

namespace Platform {

class Permissions {
public:
    static constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

    static bool HasUserAuthorizedPermission(std::string_view permission);
    static void RequestUserPermission(std::string_view permission);
};

}  // namespace Platform
