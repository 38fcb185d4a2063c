/*
 * Describes no fields, so this base offers none to scene data.
 */
#include "ui/ViewComponent.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::UI {

void ViewComponent::Describe(Platform::TypeBuilder<ViewComponent>&) {}

}  // namespace Tamsel::UI
