#include "ComponentLibraries.h"

#include "platform/scene/TypeInfo.h"
#include "platform/ui/UiComponents.h"

namespace Fernlark::Runner {

void RegisterComponentLibraries() {
    Platform::ComponentRegistry& registry = Platform::ComponentRegistry::Instance();
    Platform::RegisterUiComponents(registry);
}

}  // namespace Fernlark::Runner
