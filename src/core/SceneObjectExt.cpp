/*
 * Walks a child hierarchy by recursion, where the callback's result decides whether to descend;
 * null children are skipped without calling it.
 */
#include "core/SceneObjectExt.h"

namespace Tamsel {

void SceneObjectExt::IterateChildren(Platform::SceneObject& object, const std::function<bool(Platform::SceneObject&)>& shouldRecursive) {
    for (int i = 0; i < object.ChildCount(); ++i) {
        Platform::SceneObject* child = object.Child(i);
        if (child && shouldRecursive(*child)) IterateChildren(*child, shouldRecursive);
    }
}

}  // namespace Tamsel
