/*
 * Keeps one process-wide plug-in in a function-local static and fills the slot on demand. Setting
 * null empties it, so the next request makes a new DesktopScreenshotPlugin.
 */
#include "core/INativeScreenshotPlugin.h"

#include "core/DesktopScreenshotPlugin.h"

namespace Tamsel::Native {

namespace {
std::shared_ptr<INativeScreenshotPlugin>& Slot() {
    static std::shared_ptr<INativeScreenshotPlugin> plugin;
    return plugin;
}
}  // namespace

std::shared_ptr<INativeScreenshotPlugin> INativeScreenshotPlugin::CurrentShared() {
    if (!Slot()) Slot() = std::make_shared<DesktopScreenshotPlugin>();
    return Slot();
}

// Only the slot keeps the object alive after this returns; hold CurrentShared() to use it past a
// SetCurrent.
INativeScreenshotPlugin& INativeScreenshotPlugin::Current() { return *CurrentShared(); }

void INativeScreenshotPlugin::SetCurrent(std::shared_ptr<INativeScreenshotPlugin> plugin) { Slot() = std::move(plugin); }

}  // namespace Tamsel::Native
