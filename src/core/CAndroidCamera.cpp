/*
 * Runs a capture as one coroutine that checks the permission, reads the frame, has it encoded and
 * saved, and records the outcome. CaptureScreen gathers what is needed from the camera; Run is
 * static and works on its own copies and the shared State. Each early exit logs a line first.
 */
#include "core/CAndroidCamera.h"

#include "core/AppPermissionController.h"
#include "core/FrameCapture.h"
#include "core/INativeScreenshotPlugin.h"
#include "platform/os/Base64.h"
#include "platform/os/Guid.h"
#include "core/TamselEngine.h"
#include "platform/os/Log.h"

namespace Tamsel::Native {

CAndroidCamera::CAndroidCamera(std::string fileName) : m_fileName(std::move(fileName)) {}

std::string CAndroidCamera::NewFileName() const { return m_fileName + Platform::Guid::NewText() + ".png"; }

Platform::Routine CAndroidCamera::CaptureScreen() {
    AppPermission::AppPermissionController* permissions = m_permissions;
    // A controller set on the camera wins over the engine's. If neither exists the pointer stays
    // null and Run goes on without a permission check.
    if (!permissions)
        if (Core::TamselEngine* engine = Core::TamselEngine::Instance())
            permissions = engine->GetSystem<AppPermission::AppPermissionController>();
    return Run(m_state, NewFileName(), permissions);
}

Platform::Routine CAndroidCamera::Run(std::shared_ptr<State> state, std::string fileName,
                                      AppPermission::AppPermissionController* permissions) {
    // Tested before Reset exists, as an ignored call would otherwise clear the flag of the running
    // capture when it returns.
    if (state->capturing) {
        Platform::Log::Info("camera : a capture is still running; this one is ignored");
        co_return;
    }
    state->capturing = true;
    // Cleared however the routine ends (finished, or stopped with its owner).
    struct Reset {
        State* s;
        ~Reset() { s->capturing = false; }
    } reset{state.get()};

    constexpr const char* kStorage = AppPermission::AppPermissionController::kStorage;
    if (permissions && !permissions->HasPermission(kStorage)) {
        permissions->ShowPermission(kStorage);
        float waited = 0;
        while (!permissions->HasPermission(kStorage) && waited < kPermissionWaitSeconds) {
            co_await Platform::WaitSeconds{0.1f};
            waited += 0.1f;
        }
        if (!permissions->HasPermission(kStorage)) {
            Platform::Log::Warning("camera : the storage permission was not given; the capture " + fileName + " is skipped");
            co_return;
        }
    }
    co_await Platform::WaitEndOfFrame{};
    std::optional<CapturedFrame> frame = FrameCapture::ReadFrame();
    if (!frame) {
        Platform::Log::Warning("camera : no frame to capture");
        co_return;
    }
    std::shared_ptr<INativeScreenshotPlugin> plugin = INativeScreenshotPlugin::CurrentShared();
    CaptureJob job = FrameCapture::EncodeAsync(std::move(*frame), [plugin, fileName](const std::vector<std::uint8_t>& png,
                                                                                     std::string& error) {
        return plugin->SaveScreenshot(Platform::Base64::Encode(png), fileName, &error);
    });
    co_await Platform::WaitUntil{[&job] { return job.Ready(); }};
    const CaptureOutcome outcome = job.Get();
    // Reached only after a finished job; a skipped capture leaves the name and result of the one
    // before.
    state->lastFileName = fileName;
    state->lastOk = outcome.ok;
    if (!outcome.ok) Platform::Log::Warning("camera : capture " + fileName + " failed: " + outcome.error);
}

}  // namespace Tamsel::Native
