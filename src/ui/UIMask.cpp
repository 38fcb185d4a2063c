/*
 * Gives its object a platform mask in Start, looking for an existing one first so that a second is
 * not added.
 */
#include "ui/UIMask.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Mask.h"

namespace Tamsel::UI {

void UIMask::Describe(Platform::TypeBuilder<UIMask>&) {}

void UIMask::Start() {
    if (!GetSceneObject().GetComponent<Platform::Mask>()) GetSceneObject().AddComponent<Platform::Mask>();
}

}  // namespace Tamsel::UI
