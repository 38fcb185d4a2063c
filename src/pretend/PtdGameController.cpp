/*
 * Runs a scene's objects from registration to leaving. Start-up builds the controllers, registers
 * the objects by id, loads their records and only then sets m_started, which opens updates and
 * saving. After that, drags, processed components and events come in through the IGameController
 * calls and are passed on to the controllers or objects. m_saveableObjects, m_saveableHandles and
 * m_recordIndex are parallel lists that tie an object to its record across Load, Save and
 * SyncLiveRecords. m_leaving blocks further scene changes, while m_left blocks further saves.
 */
#include "pretend/PtdGameController.h"

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/TamselEngine.h"
#include "gallery/InGameGalleryManager.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Input.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/ComponentControllers.h"
#include "pretend/ExitConfirmation.h"
#include "pretend/IComponent.h"
#include "pretend/IGravityable.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdPersister.h"
#include "pretend/PtdSystem.h"
#include "prompts/RateGameManager.h"

namespace Tamsel::Pretend {

void PtdGameController::Describe(Platform::TypeBuilder<PtdGameController>& t) {
    t.Field("m_screenId", &PtdGameController::m_screenId);
    t.Field("m_mainScreen", &PtdGameController::m_mainScreen);
    t.Field("m_objectRoot", &PtdGameController::m_objectRoot);
    t.Field("m_layerGroup", &PtdGameController::m_layerGroup);
    t.Field("m_exitConfirmation", &PtdGameController::m_exitConfirmation);
    t.Method("ToScene", &PtdGameController::ToScene);
    t.Method("Save", &PtdGameController::Save);
}

PtdGameController::PtdGameController() = default;
PtdGameController::~PtdGameController() { DetachFromPersister(); }

void PtdGameController::InitSceneController(Core::ISceneStarter& sceneStarter) {
    if (Core::TamselEngine* engine = sceneStarter.Engine()) {
        m_ptdSystem = engine->GetSystem<PtdSystem>();
        m_persisters = engine->GetSystem<Serialization::GamePersisters>();
        m_rateGame = engine->GetSystem<RateGameSystem::RateGameManager>();
        m_inGameGallery = engine->GetSystem<InGameGallery::InGameGalleryManager>();
    }
    // Without an engine or a persister the scene still runs: Load hands out fresh records and Save
    // returns early.
    if (Serialization::GamePersisters* persisters = m_persisters.Get()) m_persister = persisters->GetPersister<PtdPersister>();
    if (PtdPersister* persister = m_persister.Get()) {
        persister->SetSceneData(m_screenId);
        // The hook captures this, so it has to be cleared before the controller goes;
        // DetachFromPersister does that.
        persister->SetSyncHook([this] { SyncLiveRecords(); });
    } else {
        Platform::Log::Warning("ptd scene " + m_screenId + ": no PtdPersister, the scene is not saved");
    }
}

void PtdGameController::StartSceneController(Core::ISceneStarter& sceneStarter) {
    // The controllers come first because RetainComponent passes a component only to those already
    // in m_controllers.
    InitObjectControllers();
    InitObjects(sceneStarter);
    StartGame();
}

void PtdGameController::InitObjectControllers() {
    m_controllers.clear();
    AddComponentControllers(*this, m_controllers);
}

void PtdGameController::InitObjects(Core::ISceneStarter& sceneStarter) {
    Platform::SceneObject* main = m_mainScreen ? m_mainScreen : &GetSceneObject();
    // Objects are registered in this loop and initialised in a second one, so GetObjectById
    // already finds every registered object during InitObject. When two objects share an id, the
    // first one wins: the later one has had Setup and OnAwakeGame, but it gets no initialisation,
    // updates, events or saving.
    for (PtdObject* object : main->GetComponentsInChildren<PtdObject>(true)) {
        object->Setup();
        object->OnAwakeGame();
        const std::string& id = object->ObjectId();
        if (m_objects.count(id)) {
            Platform::Log::Error("ptd object with game object name = " + object->GetSceneObject().Name() +
                                 " already exists");
            continue;
        }
        m_objects.emplace(id, object);
        m_objectList.push_back(object);
        if (object->IsSaveable()) {
            m_saveableObjects.push_back(object);
            m_saveableHandles.emplace_back(object);
        }
    }
    for (PtdObject* object : m_objectList) object->InitObject(&sceneStarter, *this);
}

void PtdGameController::StartGame() {
    // Saved state is loaded before OnStartGame, so objects and controllers start from it.
    // m_started comes last, which keeps an early Save from replacing the stored records with state
    // that was never loaded.
    Load();
    for (PtdObject* object : m_objectList) object->OnStartGame();
    for (auto& c : m_controllers) c->OnStartGame();
    m_started = true;
}

void PtdGameController::Load() {
    m_recordIndex.assign(m_saveableObjects.size(), -1);
    PtdPersister* persister = m_persister.Get();
    const SceneData* scene = persister ? persister->CurrentSceneData() : nullptr;
    if (scene) {
        // Ids are case-sensitive: an exact match first, so "Cat" and "cat" keep their own
        // records; the case-blind rule only for records nobody took (files of older versions).
        std::vector<bool> taken(scene->m_saveables.size(), false);
        // The exact pass covers all objects before the case-blind pass begins. With objects "cat"
        // and "Cat" and one record "Cat", the record goes to "Cat" although "cat" comes first, and
        // "cat" finds it taken in the second pass.
        for (std::size_t i = 0; i < m_saveableObjects.size(); ++i) {
            const int index = persister->FindObjectDataExact(m_saveableObjects[i]->ObjectId());
            if (index >= 0 && !taken[static_cast<std::size_t>(index)]) {
                m_recordIndex[i] = index;
                taken[static_cast<std::size_t>(index)] = true;
            }
        }
        for (std::size_t i = 0; i < m_saveableObjects.size(); ++i) {
            if (m_recordIndex[i] >= 0) continue;
            const int index = persister->FindObjectDataMatch(m_saveableObjects[i]->ObjectId(), taken);
            if (index >= 0) {
                m_recordIndex[i] = index;
                taken[static_cast<std::size_t>(index)] = true;
            }
        }
    }
    for (std::size_t i = 0; i < m_saveableObjects.size(); ++i) {
        PtdObject* object = m_saveableObjects[i];
        // An object without a match gets a record that holds just its id. A matched record takes
        // over the object's own spelling of the id, so the exact pass can find it after the next
        // save.
        SaveObjectData record(object->ObjectId());
        if (m_recordIndex[i] >= 0) {
            record = scene->m_saveables[static_cast<std::size_t>(m_recordIndex[i])];
            record.id = object->ObjectId();
        }
        object->OnLoad(std::move(record));
    }
}

void PtdGameController::UpdateSceneController(float dt) {
    if (!m_started) return;
    for (auto& c : m_controllers) c->UpdateController(dt);
    for (PtdObject* object : m_objectList) object->UpdateObject(dt);
    // Checked after the updates, since a controller or object may have asked for a scene change in
    // this very frame; the keys are then ignored.
    if (m_leaving) return;
    if (Platform::Input::GetKeyDown(Platform::Key::S)) Save();
    if (Platform::Input::GetKeyDown(Platform::Key::Escape)) (void)HandleBackKey();
}

bool PtdGameController::HandleBackKey() {
    if (InGameGallery::InGameGalleryManager* gallery = m_inGameGallery.Get(); gallery && gallery->IsActive()) {
        gallery->Show(false);
        return true;
    }
    if (RateGameSystem::RateGameManager* rate = m_rateGame.Get(); rate && rate->IsShowing()) {
        // The key counts as taken even during a transition, so it does not fall through to the
        // exit dialog or the "Back" object.
        if (!rate->IsTransitioning()) rate->Hide();
        return true;
    }
    if (m_exitConfirmation && m_exitConfirmation->GetSceneObject().ActiveInHierarchy()) {
        m_exitConfirmation->OnBackKey();
        return true;
    }
    if (PtdObject* back = GetObjectById("Back"); back && back->Gestures()) {
        back->Gestures()->OnTapListeners().Emit(Platform::Vec2{0, 0});
        return true;
    }
    return false;
}

void PtdGameController::RetainComponent(IComponent& comp) {
    if (auto* provider = dynamic_cast<IDataProvider*>(&comp)) m_dataProviders.push_back(provider);
    for (auto& c : m_controllers) c->RetainComponent(comp);
}

void PtdGameController::OnComponentProcessed(IComponentController* processor, IComponent& comp) {
    for (auto& c : m_controllers)
        if (c.get() != processor) c->OnProcessedComponent(comp);
}

void PtdGameController::BeginComponentInteraction(PtdObject& obj) {
    for (auto& c : m_controllers) c->BeginInteraction(obj);
}

void PtdGameController::ProcessComponentInteraction(PtdObject& obj) {
    for (auto& c : m_controllers) c->ProcessInteraction(obj);
}

namespace {
// Raises the delivery depth for the life of a block and lowers it on every way out, exceptions
// included. Copying is deleted because a copy would lower the depth a second time.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};
}  // namespace

void PtdGameController::BroadcastEvent(PtdObject& senderOwner, const BaseSenderEv& ev) {
    if (!ev.IsSendable()) return;
    // At depth 31 an event is still delivered and raises the depth to 32; an event sent by one of
    // its receivers is then dropped.
    if (m_deliveryDepth >= MaxDeliveryDepth) {
        if (!m_depthLogged) {
            m_depthLogged = true;
            Platform::Log::Error("ptd events nested deeper than " + std::to_string(MaxDeliveryDepth) +
                                 " deliveries (a cycle of events in scene " + m_screenId + "?), dropped " +
                                 ev.ToString() + ", by PTDOBJECT with ID : " + senderOwner.ObjectId());
        }
        return;
    }
    {
        DepthGuard guard(m_deliveryDepth);
        for (PtdObject* object : m_objectList) {
            // The sender's own object is in the list too and receives the event with Internal
            // scope; the sibling test runs only for other objects.
            const EventScope scope = object == &senderOwner          ? EventScope::Internal
                                     : object->IsSibling(senderOwner) ? EventScope::Sibling
                                                                      : EventScope::Global;
            object->OnReceiveEvent(ev, scope);
        }
    }
    // The guard's block has closed, so the outermost delivery reads 0 here. A nested one still
    // reads 1 or more and leaves the pending scene change to the outermost.
    if (m_deliveryDepth == 0 && m_pendingScene) {
        // Copied first, because reset() destroys the string that LeaveTo would otherwise refer to.
        const std::string id = *m_pendingScene;
        m_pendingScene.reset();
        LeaveTo(id);
    }
}

void PtdGameController::ToScene(const std::string& id) {
    if (m_leaving) return;
    // A refused scene leaves m_leaving false, so a later request can still succeed. Without a
    // PtdSystem no scene is refused.
    if (PtdSystem* system = m_ptdSystem.Get(); system && !system->CanOpenScene(id)) return;
    if (m_deliveryDepth > 0) {
        // Objects are being iterated: leave once the outermost delivery is done.
        m_leaving = true;
        m_pendingScene = id;
        return;
    }
    LeaveTo(id);
}

void PtdGameController::LeaveTo(const std::string& id) {
    m_leaving = true;
    // Save has to run before m_left is set, because it returns at once afterwards. That same flag
    // makes the later Save in OnDestroy do nothing, so state changed by OnExitGame is not written.
    Save();
    m_left = true;
    for (auto& c : m_controllers) c->OnExitGame();
    Platform::SceneManager::Instance().LoadScene(id);
}

PtdObject* PtdGameController::GetObjectById(const std::string& id) const {
    auto it = m_objects.find(id);
    return it == m_objects.end() ? nullptr : it->second;
}

void PtdGameController::Save() {
    if (!m_started || m_left) return;
    PtdPersister* persister = m_persister.Get();
    if (!persister) return;
    // Gathered before the scene record is replaced: an object already torn down (the app quits
    // and its part of the scene went first) keeps the record it had.
    const SceneData* scene = persister->CurrentSceneData();
    std::vector<SaveObjectData> records;
    records.reserve(m_saveableObjects.size());
    for (std::size_t i = 0; i < m_saveableObjects.size(); ++i) {
        // The handle tells whether the object still exists; the raw pointer in m_saveableObjects
        // would dangle.
        PtdObject* object = m_saveableHandles[i].Get();
        if (!object) {
            // Records are renumbered while they are gathered. With A at 0, B gone and without a
            // record, and C at 2, the new indices are 0, -1 and 1. The old index is read first
            // because it still points into the previous record list.
            const int old = m_recordIndex[i];
            m_recordIndex[i] = -1;
            if (scene && old >= 0 && old < static_cast<int>(scene->m_saveables.size())) {
                m_recordIndex[i] = static_cast<int>(records.size());
                records.push_back(scene->m_saveables[static_cast<std::size_t>(old)]);
            }
            continue;
        }
        // A destroyed object waiting for respawn, one in a drag or animation, or one still
        // falling keeps the position and parent of its last save: it is never restored inside
        // the bin or hanging in mid-air (a fall only runs after a drop).
        const auto* gravity = object->ComponentSystem().GetComponent<IGravityable>();
        const bool keepLast = object->IsDestroyed() || object->IsInAction() || (gravity && gravity->ShouldFall());
        m_recordIndex[i] = static_cast<int>(records.size());
        records.push_back(keepLast ? object->ObjectData() : object->OnSave());
    }
    // The gathered records are copies, so clearing the old list does not harm them. They are
    // handed over in gathering order, which is the order the new m_recordIndex values count in.
    persister->ClearSaveables();
    for (SaveObjectData& r : records) persister->SetObjectData(std::move(r));
    if (Serialization::GamePersisters* persisters = m_persisters.Get())
        (void)persisters->SaveAll();
    else
        (void)persister->SaveNow();
}

// Copies only the kv part of living objects into the current scene record; the other members keep
// the values of the last Save. Objects with index -1 are skipped, as they have no record to update
// yet.
void PtdGameController::SyncLiveRecords() {
    if (!m_started || m_left) return;
    PtdPersister* persister = m_persister.Get();
    SceneData* scene = persister ? persister->CurrentSceneData() : nullptr;
    if (!scene) return;
    for (std::size_t i = 0; i < m_saveableObjects.size(); ++i) {
        const int index = m_recordIndex[i];
        PtdObject* object = m_saveableHandles[i].Get();
        if (object && index >= 0 && index < static_cast<int>(scene->m_saveables.size()))
            scene->m_saveables[static_cast<std::size_t>(index)].kv = object->ObjectData().kv;
    }
}

void PtdGameController::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void PtdGameController::OnDestroy() {
    // Leaving by any other way than ToScene, or the app quitting: keep what was done.
    Save();
    m_left = true;
    DetachFromPersister();
}

void PtdGameController::DetachFromPersister() {
    // Clearing the handle as well makes a second call harmless, which happens when the destructor
    // follows OnDestroy.
    if (PtdPersister* persister = m_persister.Get()) persister->SetSyncHook(nullptr);
    m_persister.Reset();
}

}  // namespace Tamsel::Pretend
