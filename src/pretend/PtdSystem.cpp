/*
 * Answers whether a scene may open by asking an optional predicate that decides alone.
 */
#include "pretend/PtdSystem.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Pretend {

void PtdSystem::Describe(Platform::TypeBuilder<PtdSystem>&) {}

bool PtdSystem::CanOpenScene(const std::string& id) const { return !m_openSceneConditions || m_openSceneConditions(id); }

}  // namespace Tamsel::Pretend
