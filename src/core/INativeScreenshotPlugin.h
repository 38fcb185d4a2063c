#pragma once
// The device's own picture store, reached through a native plug-in: on Android the static method
// "SaveScreenshot" of the Java class com.brasset.quellan.camera.BrassetCamera, called with the
// current activity, the picture as Base64 PNG text and its file name. A phone build puts its
// bridge behind this interface (SetCurrent) and nothing else changes; the desktop build's
// stand-in is DesktopScreenshotPlugin.
//
// SaveScreenshot may be called from a worker thread (captures encode off the main thread); an
// implementation reads no mutable global state there.
#include <memory>
#include <string>
#include <string_view>

namespace Tamsel::Native {

class INativeScreenshotPlugin {
public:
    static constexpr const char* kJavaClass = "com.brasset.quellan.camera.BrassetCamera";
    static constexpr const char* kMethod = "SaveScreenshot";

    virtual ~INativeScreenshotPlugin() = default;
    // Stores the picture; false (with `error` set) when it could not be stored.
    virtual bool SaveScreenshot(std::string_view base64Png, std::string_view fileName, std::string* error) = 0;

    // The plug-in in use: the one set last, else a DesktopScreenshotPlugin made on first use
    // (call that first use from the main thread: it reads the settings).
    static INativeScreenshotPlugin& Current();
    static void SetCurrent(std::shared_ptr<INativeScreenshotPlugin> plugin);
    static std::shared_ptr<INativeScreenshotPlugin> CurrentShared();
};

}  // namespace Tamsel::Native
