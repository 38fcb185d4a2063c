#pragma once
// The scene controller of a pretend-play scene: finds the framework objects below m_mainScreen,
// wires them to the five component controllers (collision, ground, destruction, layers,
// drawing, created and looped over in that order), delivers their events, steps them every
// frame, restores their saved state when the scene starts and saves it when the scene is left,
// when the app is paused and before the app quits.
//
// Delivery is synchronous and re-entrant: an event sent by a receiver reaches every object before
// the outer delivery goes on. Nested delivery deeper than MaxDeliveryDepth is dropped and logged
// once per scene, so a cycle of events in scene data cannot hang the app. A scene change asked
// for during delivery waits until the outermost delivery has returned; once the scene is being
// left, further requests are ignored.
//
// The back key (Escape) has one consumer per frame, in this order: the in-game gallery (hidden),
// the rate prompt (hidden, or nothing while it is in a transition), the scene's exit dialog
// (toggled), the object named "Back" (tapped).
#include "core/ISceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"
#include "pretend/IComponentController.h"
#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tamsel::Serialization {
class GamePersisters;
}
namespace RateGameSystem {
class RateGameManager;
}
namespace Tamsel::InGameGallery {
class InGameGalleryManager;
}

namespace Tamsel::Pretend {

class ExitConfirmation;
class PtdPersister;
class PtdSystem;

class PtdGameController : public Platform::Component, public Core::ISceneController, public IGameController {
    FERN_COMPONENT(PtdGameController)
public:
    static constexpr int MaxDeliveryDepth = 32;

    PtdGameController();
    ~PtdGameController() override;

    void InitSceneController(Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    Platform::SceneObject* MainRoot() const override { return m_objectRoot; }
    void RetainComponent(IComponent& comp) override;
    void OnComponentProcessed(IComponentController* processor, IComponent& comp) override;
    void BeginComponentInteraction(PtdObject& obj) override;
    void ProcessComponentInteraction(PtdObject& obj) override;
    void BroadcastEvent(PtdObject& senderOwner, const BaseSenderEv& ev) override;
    void ToScene(const std::string& id) override;
    PtdObject* GetObjectById(const std::string& id) const override;

    // Gathers every saveable object's state into the persister and writes every settings file.
    void Save();
    // The back-key chain; true when something took the key.
    bool HandleBackKey();

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    const std::vector<PtdObject*>& Objects() const { return m_objectList; }
    const std::vector<std::unique_ptr<IComponentController>>& Controllers() const { return m_controllers; }
    Platform::SceneObject* LayerGroup() const { return m_layerGroup; }
    bool IsLeaving() const { return m_leaving; }
    const std::string& ScreenId() const { return m_screenId; }
    void SetScreenId(std::string id) { m_screenId = std::move(id); }
    void SetMainScreen(Platform::SceneObject* node) { m_mainScreen = node; }

protected:
    const std::vector<IDataProvider*>& DataProviders() const override { return m_dataProviders; }

private:
    void InitObjectControllers();
    void InitObjects(Core::ISceneStarter& sceneStarter);
    void StartGame();
    void Load();
    void LeaveTo(const std::string& id);
    void SyncLiveRecords();
    void DetachFromPersister();

    // Configuration.
    std::string m_screenId;
    Platform::SceneObject* m_mainScreen = nullptr;
    Platform::SceneObject* m_objectRoot = nullptr;
    Platform::SceneObject* m_layerGroup = nullptr;
    // The scene's exit dialog, when it has one.
    ExitConfirmation* m_exitConfirmation = nullptr;

    std::unordered_map<std::string, PtdObject*> m_objects;   // exact ids
    std::vector<PtdObject*> m_objectList;                    // registration order
    std::vector<PtdObject*> m_saveableObjects;
    std::vector<Platform::Handle<PtdObject>> m_saveableHandles;   // the same objects, to see them go
    // Per saveable object: index of its record in the current scene record, -1 when it has none
    // there yet (it joins at the next Save).
    std::vector<int> m_recordIndex;
    std::vector<std::unique_ptr<IComponentController>> m_controllers;
    std::vector<IDataProvider*> m_dataProviders;

    // Systems of the engine: handles, because the engine's objects outlive the scene only while
    // the app runs (at shutdown they may go first).
    Platform::Handle<PtdSystem> m_ptdSystem;
    Platform::Handle<Serialization::GamePersisters> m_persisters;
    Platform::Handle<PtdPersister> m_persister;
    Platform::Handle<RateGameSystem::RateGameManager> m_rateGame;
    Platform::Handle<InGameGallery::InGameGalleryManager> m_inGameGallery;

    bool m_started = false;
    bool m_leaving = false;
    bool m_left = false;   // saved for leaving: nothing more to save
    int m_deliveryDepth = 0;
    bool m_depthLogged = false;
    std::optional<std::string> m_pendingScene;
};

}  // namespace Tamsel::Pretend
