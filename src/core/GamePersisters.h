#pragma once
// The system that owns every persister and the one serializer they share.
//
// InitSystem() collects every IPersister component on the system's own object and on all objects
// below it, inactive ones included, depth first in hierarchy order; calls Init(serializer) on each
// in that order, then StartPersister(*this) on each in the same order. When it returns every
// persister holds loaded or fresh data, so other systems may read persisters from their
// StartSystem on. StartSystem, UpdateSystem and OnChangeScene do nothing.
//
// Which persister objects sit under the system object, and in which order, is scene data; the
// order is the order of Init, SaveAll and ResetPersisters.
#include "core/IPersister.h"
#include "core/ISystem.h"
#include "core/JsonDataSerializer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

#include <vector>

namespace Tamsel::Serialization {

class GamePersisters : public Platform::Component, public Core::ISystem {
    FERN_COMPONENT(GamePersisters)
public:
    void InitSystem() override;
    void StartSystem(Core::TamselEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int buildIndex) override;

    // The first persister that is a T, in collection order, or nullptr.
    template <class T>
    T* GetPersister() const {
        for (IPersister<>* p : Persisters())
            if (T* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }

    // Save(serializer) on every persister, in order. True when no write failed; a failed write
    // has been logged by the serializer, and the other persisters are still saved.
    bool SaveAll();
    // Reset(serializer) on every persister, in order (the hook for wiping the app's settings).
    void ResetPersisters();

    // The persisters found by InitSystem, in order (a persister whose object has been destroyed
    // is left out).
    std::vector<IPersister<>*> Persisters() const;
    IDataSerializer& Serializer() { return m_serializer; }

private:
    struct Entry {
        IPersister<>* persister = nullptr;
        // The component the persister is, so a destroyed one is never called.
        Platform::Handle<Platform::Component> component;
    };

    std::vector<Entry> m_persisters;
    JsonDataSerializer m_serializer;
};

}  // namespace Tamsel::Serialization
