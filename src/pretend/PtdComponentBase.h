#pragma once
// The base of every framework component: a scene component that belongs to one PtdObject (its
// Owner, the nearest framework object at or above its node) and has an id, its position in the
// owner's component list. The lifecycle operations do nothing here.
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "pretend/IComponent.h"

#include <string>

namespace Tamsel::Pretend {

class PtdComponentBase : public Platform::Component, public IComponent {
    FERN_COMPONENT(PtdComponentBase)
public:
    const std::string& ComponentId() const override { return m_componentId; }
    void SetComponentId(std::string id) override { m_componentId = std::move(id); }
    PtdObject* Owner() const override { return m_owner; }
    void SetOwner(PtdObject* owner) override { m_owner = owner; }
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    void OnAwakeGame() override {}
    void OnStartGame() override {}
    void Reinit() override {}
    void OnLoaded() override {}

private:
    std::string m_componentId;
    PtdObject* m_owner = nullptr;
};

}  // namespace Tamsel::Pretend
