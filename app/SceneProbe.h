#pragma once
// Finds objects and maps layout units to screen pixels for the automation script.
//
// Layout units are those of the loaded scene's root canvas: the first scene root that carries a
// "Canvas" component (else the first active scene root). Its origin is the canvas's bottom-left
// corner and y grows upwards, like screen pixels, so with a 1080x1920 reference the middle of a
// portrait screen is (540, 960) whatever the window size.
#include "platform/os/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {
class SceneObject;
}

namespace Fernlark::Runner {

class SceneProbe {
public:
    // "Canvas/PlayButton": the first segment names a root (scene roots first, then those that
    // survive scene loads), the rest a path below it. Only objects active in the hierarchy.
    static Platform::SceneObject* FindActive(std::string_view path);
    // Centre of the object's rectangle on screen (average of its world corners).
    static std::optional<Platform::Vec2> ScreenCentre(std::string_view path);

    static Platform::SceneObject* RootCanvas();
    static std::optional<Platform::Vec2> LayoutToScreen(Platform::Vec2 layout);
    // Screen pixels per layout unit (1 when the scene has no canvas).
    static float PixelsPerUnit();
};

}  // namespace Fernlark::Runner
