/*
 * Gathers the concrete interface components into one registration call, so the caller needs just
 * the registry and none of their headers.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerBindings.h"
#include "platform/ui/PointerEventSource.h"
#include "platform/ui/PressFeedback.h"
#include "platform/ui/RawImage.h"

namespace Platform {

// A new component of this folder needs its own Add line here. Graphic, the base RawImage names in
// Describe, is not added itself.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<Canvas>();
    registry.Add<CanvasScaler>();
    registry.Add<Image>();
    registry.Add<RawImage>();
    registry.Add<Label>();
    registry.Add<Mask>();
    registry.Add<CanvasGroup>();
    registry.Add<Button>();
    registry.Add<PressFeedback>();
    registry.Add<PointerEventSource>();
    registry.Add<PointerBindings>();
}

}  // namespace Platform
