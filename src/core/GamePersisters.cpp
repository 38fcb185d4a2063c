/*
 * Gathers the persister components once, then loads, starts, saves and resets them in that order
 * of collection, handing each the same serializer. Every pass asks Persisters() for a new list,
 * which leaves out components destroyed since the last one.
 */
#include "core/GamePersisters.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Tamsel::Serialization {

// No scene fields: the persisters are the components below the object.
void GamePersisters::Describe(Platform::TypeBuilder<GamePersisters>&) {}

void GamePersisters::InitSystem() {
    // Emptied first, so a repeated call does not list a persister twice.
    m_persisters.clear();
    for (IPersister<>* persister : GetSceneObject().GetComponentsInChildren<IPersister<>>(true))
        m_persisters.push_back({persister, dynamic_cast<Platform::Component*>(persister)});

    // Every record is loaded before any persister looks at another one.
    for (IPersister<>* persister : Persisters()) persister->Init(m_serializer);
    for (IPersister<>* persister : Persisters()) persister->StartPersister(*this);
}

void GamePersisters::StartSystem(Core::TamselEngine&) {}
void GamePersisters::UpdateSystem(float) {}
void GamePersisters::OnChangeScene(int) {}

bool GamePersisters::SaveAll() {
    bool allSaved = true;
    // Save stands left of && so that it runs even after an earlier failure: results true, false,
    // true give false, with all three called.
    for (IPersister<>* persister : Persisters()) allSaved = persister->Save(m_serializer) && allSaved;
    return allSaved;
}

void GamePersisters::ResetPersisters() {
    for (IPersister<>* persister : Persisters()) persister->Reset(m_serializer);
}

std::vector<IPersister<>*> GamePersisters::Persisters() const {
    std::vector<IPersister<>*> live;
    live.reserve(m_persisters.size());
    for (const Entry& e : m_persisters)
        if (e.component.Get()) live.push_back(e.persister);
    return live;
}

}  // namespace Tamsel::Serialization
