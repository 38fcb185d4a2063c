/*
 * Keeps one MovableUnit for each child node and steps the units every frame along points gathered
 * at initialisation. A changed child count rebuilds the units instead of moving them.
 */
#include "pretend/PtdMovable.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Tamsel::Pretend {

void PtdMovable::Describe(Platform::TypeBuilder<PtdMovable>& t) {
    t.Base<PtdComponentBase>();
    t.Field("m_pointReferences", &PtdMovable::m_pointReferences);
    t.Field("m_speed", &PtdMovable::m_speed);
    t.Field("m_shouldLoop", &PtdMovable::m_shouldLoop);
}

void PtdMovable::InitComponent(Core::ISceneStarter*, IGameController&) {
    m_points.clear();
    // Positions are copied once, so moving a reference node later does not change the path.
    for (Platform::SceneObject* p : m_pointReferences)
        if (p) m_points.push_back(p->Rect().AnchoredPosition());
    m_children.clear();
    // Zero makes the first update with children build their units.
    m_childCount = 0;
}

void PtdMovable::UpdateComponent(float dt) {
    Platform::SceneObject& node = GetSceneObject();
    if (node.ChildCount() != m_childCount) {
        m_childCount = node.ChildCount();
        m_children.clear();
        for (int i = 0; i < m_childCount; ++i) m_children.emplace_back(node.Child(i)->Rect(), m_points, m_speed, m_shouldLoop);
        return;
    }
    for (MovableUnit& unit : m_children) unit.Move(dt);
}

}  // namespace Tamsel::Pretend
