#include "ui/ViewComponent.h"

namespace Tamsel::UI {

void ViewComponent::Describe(Platform::TypeBuilder<ViewComponent>&) {}

}  // namespace Tamsel::UI
