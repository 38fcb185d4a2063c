/*
 * Supplies the empty defaults of the component base: no scene fields and no initialisation work.
 */
#include "pretend/PtdComponentBase.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Pretend {

void PtdComponentBase::Describe(Platform::TypeBuilder<PtdComponentBase>&) {}

void PtdComponentBase::InitComponent(Core::ISceneStarter*, IGameController&) {}

}  // namespace Tamsel::Pretend
