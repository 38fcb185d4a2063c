#pragma once
// A framework object: the behaviour on a node that gathers the framework components of that node
// and of its plain descendants (those not below another PtdObject), its tweens, a shared gesture
// recogniser, and its saved state.
//
// Calls from the game controller when a scene starts, in order:
//   Setup()         id = node name, empty record, components and tweens of the own node
//   OnAwakeGame()   OnAwakeGame of those components, then SetupChildren()
//   InitObject()    ids "0", "1", ... in list order; InitComponent; retention by the controller
//   OnLoad(record)  saveable objects only: record, parent, OnLoaded, position
//   OnStartGame()   OnStartGame of every component
// then UpdateObject(dt) every frame and OnReceiveEvent for every delivered event.
#include "core/CComponentable.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "pretend/EventScope.h"
#include "pretend/SaveObjectData.h"
#include "tween/CTweenChainer.h"
#include "ui/CGestureHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace Tamsel::Core {
class ISceneStarter;
}

namespace Tamsel::Pretend {

class IActiveComponent;
class IComponent;
class IGameController;
class IUpdateableComponent;
struct BaseSenderEv;

class PtdObject : public Platform::Component {
    FERN_COMPONENT(PtdObject)
public:
    PtdObject();
    ~PtdObject() override;

    void Setup();
    void OnAwakeGame();
    void InitObject(Core::ISceneStarter* sceneStarter, IGameController& controller);
    void OnLoad(SaveObjectData data);
    void OnStartGame();
    void UpdateObject(float dt);
    // Offers the event to every active component, in order, whatever the others answered.
    void OnReceiveEvent(const BaseSenderEv& ev, EventScope scope);
    // Stores position and parent into the record and returns it.
    const SaveObjectData& OnSave();
    // Whether `other` (the sender's object) is this object's framework parent, child or sibling.
    bool IsSibling(const PtdObject& other) const;

    void SetupTweens(Platform::SceneObject& node);
    void SetupComponents(Platform::SceneObject& node);
    void SetupChildren();
    void InitGestureHandler();

    bool IsSaveable() const { return m_isSaveable; }
    void SetIsSaveable(bool saveable) { m_isSaveable = saveable; }
    const std::string& ObjectId() const { return m_objectId; }
    PtdObject* Parent() const { return m_parent; }
    void SetParent(PtdObject* parent) { m_parent = parent; }
    bool IsInAction() const { return m_isInAction; }
    void SetIsInAction(bool busy) { m_isInAction = busy; }
    bool IsDestroyed() const { return m_isDestroyed; }
    void SetIsDestroyed(bool destroyed) { m_isDestroyed = destroyed; }
    Platform::ElementRect& RootTransform() const { return Rect(); }
    const Generic::CComponentable<IComponent>& ComponentSystem() const { return m_componentSystem; }
    Tween::CTweenChainer& Tweener() { return *m_tweener; }
    UI::CGestureHandler* Gestures() const { return m_gestures.get(); }
    SaveObjectData& ObjectData() { return m_objectData; }
    const SaveObjectData& ObjectData() const { return m_objectData; }
    const std::vector<IActiveComponent*>& ActiveComponents() const { return m_activeComps; }
    IGameController* GameController() const { return m_gameController; }

private:
    void WalkChildren(Platform::SceneObject& node);

    bool m_isSaveable = false;
    std::string m_objectId;
    PtdObject* m_parent = nullptr;
    bool m_isInAction = false;
    bool m_isDestroyed = false;
    Generic::CComponentable<IComponent> m_componentSystem{false};
    std::unique_ptr<Tween::CTweenChainer> m_tweener;
    std::unique_ptr<UI::CGestureHandler> m_gestures;
    SaveObjectData m_objectData;
    std::vector<IUpdateableComponent*> m_updateableComps;
    std::vector<IActiveComponent*> m_activeComps;
    IGameController* m_gameController = nullptr;
};

}  // namespace Tamsel::Pretend
