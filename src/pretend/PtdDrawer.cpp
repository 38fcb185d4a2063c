/*
 * Settles the draw area at start: when the scene data sets none, the component's own scene object
 * serves, so DrawArea() is not null after InitComponent.
 */
#include "pretend/PtdDrawer.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

void PtdDrawer::Describe(Platform::TypeBuilder<PtdDrawer>& t) {
    t.Base<PtdComponentBase>();
    t.Field("m_drawArea", &PtdDrawer::m_drawArea);
    t.Field("m_color", &PtdDrawer::m_color);
}

void PtdDrawer::InitComponent(Core::ISceneStarter*, IGameController&) {
    if (!m_drawArea) m_drawArea = &GetSceneObject();
}

}  // namespace Tamsel::Pretend
