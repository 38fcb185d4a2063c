#pragma once
// The desktop stand-in for the native screenshot plug-in: decodes the Base64 PNG and writes it,
// atomically, into the user's pictures folder in a subfolder named after the app, so a parent
// finds the child's pictures on the computer.
//
// The pictures folder is, in this order: the setting "pictures.folder" (tests and power users),
// the XDG pictures folder (XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, which is what
// `xdg-user-dir PICTURES` reads), else ~/Pictures. The subfolder is the setting
// "pictures.appFolder" (default "Fernlark Colouring"). Both are read once, when the plug-in is
// made; SaveScreenshot itself touches no settings and may run on a worker thread.
//
// Only plain PNG file names are accepted (no folders, no "..", ending in ".png"); the bytes must
// decode from Base64 and start like a PNG. A picture already there under the same name is never
// replaced: the new one gets "_1", "_2", ... before ".png".
#include "core/INativeScreenshotPlugin.h"

#include <string>

namespace Tamsel::Native {

class DesktopScreenshotPlugin : public INativeScreenshotPlugin {
public:
    static constexpr const char* kDefaultAppFolder = "Fernlark Colouring";

    // Resolves the folder from the settings and the environment.
    DesktopScreenshotPlugin();
    // Writes into exactly this folder (created when missing).
    explicit DesktopScreenshotPlugin(std::string folder);

    bool SaveScreenshot(std::string_view base64Png, std::string_view fileName, std::string* error) override;

    const std::string& Folder() const { return m_folder; }
    // The file the last successful save wrote (full path).
    const std::string& LastWritten() const { return m_lastWritten; }

    // The user's pictures folder without the app's subfolder (see above); `home` and
    // `configHome` stand for $HOME and $XDG_CONFIG_HOME (empty: not set).
    static std::string PicturesFolder(const std::string& home, const std::string& configHome);
    // A plain file name: one path component, not "." or "..", no control characters, ".png".
    static bool IsPlainPngName(std::string_view name);

private:
    std::string m_folder;
    std::string m_lastWritten;
};

}  // namespace Tamsel::Native
