#pragma once
// Walking scene objects.
#include "platform/scene/SceneObject.h"

#include <functional>

namespace Tamsel {

class SceneObjectExt {
public:
    // For each direct child, in order, calls shouldRecursive(child); when it returns true, does the
    // same for that child's children before going on (depth first). Inactive children are visited.
    static void IterateChildren(Platform::SceneObject& object, const std::function<bool(Platform::SceneObject&)>& shouldRecursive);
};

}  // namespace Tamsel
