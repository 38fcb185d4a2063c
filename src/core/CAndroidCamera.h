#pragma once
// The camera that hands captures to the device's picture store (INativeScreenshotPlugin): the
// routine waits for the end of the frame, copies the whole screen (RGB, no alpha), encodes it as
// PNG and Base64 on a worker thread and calls the plug-in's "SaveScreenshot" with the Base64 text
// and the file name m_fileName + a fresh GUID + ".png".
//
// One capture at a time per camera: a capture asked for while another runs is ignored (logged),
// never doubled or lost half-way. Without the storage permission the routine asks for it (through
// the engine's AppPermissionController, or the one set here) and waits up to
// kPermissionWaitSeconds of frame time for the answer; still without it, the capture is skipped
// with a log line. The routine does not depend on the camera object staying alive.
#include "core/ICamera.h"

#include <memory>
#include <string>

namespace Tamsel::AppPermission {
class AppPermissionController;
}

namespace Tamsel::Native {

class CAndroidCamera : public ICamera {
public:
    static constexpr float kPermissionWaitSeconds = 30.0f;

    explicit CAndroidCamera(std::string fileName);
    // The permission controller to use instead of the engine's (it must outlive the captures).
    void SetPermissionController(AppPermission::AppPermissionController* controller) { m_permissions = controller; }

    Platform::Routine CaptureScreen() override;

    bool IsCapturing() const { return m_state->capturing; }
    // File name of the last capture handed to the plug-in, or empty.
    const std::string& LastFileName() const { return m_state->lastFileName; }
    // Whether the last capture was stored by the plug-in.
    bool LastSucceeded() const { return m_state->lastOk; }
    // m_fileName + a fresh GUID + ".png".
    std::string NewFileName() const;

private:
    struct State {
        bool capturing = false;
        std::string lastFileName;
        bool lastOk = false;
    };
    static Platform::Routine Run(std::shared_ptr<State> state, std::string fileName,
                                 AppPermission::AppPermissionController* permissions);

    std::string m_fileName;
    AppPermission::AppPermissionController* m_permissions = nullptr;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace Tamsel::Native
