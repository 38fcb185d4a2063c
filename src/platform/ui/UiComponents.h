#pragma once
// Registers every interface component of platform/ui with its field table: Canvas, CanvasScaler,
// Image, RawImage, Label, Mask, CanvasGroup, Button, PressFeedback, PointerEventSource,
// PointerBindings.
namespace Platform {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Platform
