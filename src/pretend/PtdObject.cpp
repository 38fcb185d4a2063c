/*
 * Collects the components and tweens of a node and its plain descendants, then passes start,
 * update, event and save calls on to them. Setup and the child walk fill the component list;
 * InitObject then numbers the components and picks out the active ones, which alone receive
 * OnLoaded and events. The save record travels in through OnLoad and out through OnSave, and lives
 * in the object between the two.
 */
#include "pretend/PtdObject.h"

#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/IActiveComponent.h"
#include "pretend/IComponent.h"
#include "pretend/IGameController.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/SaveKeys.h"
#include "tween/ITween.h"

#include <algorithm>
#include <cmath>

namespace Tamsel::Pretend {

void PtdObject::Describe(Platform::TypeBuilder<PtdObject>& t) { t.Field("m_isSaveable", &PtdObject::m_isSaveable); }

// Tweener() dereferences the pointer without a check, so a chainer has to exist even before Setup.
PtdObject::PtdObject() : m_tweener(std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous)) {}
PtdObject::~PtdObject() = default;

void PtdObject::Setup() {
    m_objectId = GetSceneObject().Name();
    m_objectData = SaveObjectData(m_objectId);
    // The lists are replaced or cleared before they are filled, so a second Setup does not keep
    // entries from the first.
    m_componentSystem = Generic::CComponentable<IComponent>(false);
    m_tweener = std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous);
    m_updateableComps.clear();
    m_activeComps.clear();
    SetupTweens(GetSceneObject());
    SetupComponents(GetSceneObject());
}

void PtdObject::OnAwakeGame() {
    // Copy: SetupChildren adds to the list after this loop.
    const std::vector<IComponent*> own = m_componentSystem.Components();
    for (IComponent* c : own) c->OnAwakeGame();
    // Components of descendants join only now: they miss OnAwakeGame but take part from
    // InitComponent onwards.
    SetupChildren();
}

void PtdObject::SetupTweens(Platform::SceneObject& node) {
    for (Tween::ITween* tween : node.GetComponents<Tween::ITween>()) m_tweener->Add(*tween);
}

void PtdObject::SetupComponents(Platform::SceneObject& node) {
    for (IComponent* comp : node.GetComponents<IComponent>()) {
        comp->SetOwner(this);
        // A component the list refuses is not registered for updates either, which keeps it from
        // being updated twice.
        if (!m_componentSystem.AddComponent(comp)) continue;
        if (auto* u = dynamic_cast<IUpdateableComponent*>(comp)) m_updateableComps.push_back(u);
    }
}

void PtdObject::SetupChildren() { WalkChildren(GetSceneObject()); }

void PtdObject::WalkChildren(Platform::SceneObject& node) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        Platform::SceneObject& child = *node.Child(i);
        // A nested PtdObject ends the walk on this branch: it is told its parent and keeps its own
        // subtree, so no component gets two owners.
        if (PtdObject* other = child.GetComponent<PtdObject>()) {
            other->SetParent(this);
            continue;
        }
        SetupTweens(child);
        SetupComponents(child);
        WalkChildren(child);
    }
}

void PtdObject::InitGestureHandler() {
    // Made on the first request only, so an object may have none and UpdateObject has to test for
    // null.
    if (!m_gestures) m_gestures = std::make_unique<UI::CGestureHandler>(GetSceneObject());
}

void PtdObject::InitObject(Core::ISceneStarter* sceneStarter, IGameController& controller) {
    m_gameController = &controller;
    const std::vector<IComponent*>& comps = m_componentSystem.Components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        IComponent* comp = comps[i];
        // The id is the position in the list, so adding or removing a component shifts the ids of
        // those behind it.
        comp->SetComponentId(std::to_string(i));
        comp->InitComponent(sceneStarter, controller);
        controller.RetainComponent(*comp);
        if (auto* a = dynamic_cast<IActiveComponent*>(comp))
            if (std::find(m_activeComps.begin(), m_activeComps.end(), a) == m_activeComps.end()) m_activeComps.push_back(a);
    }
}

void PtdObject::OnLoad(SaveObjectData data) {
    m_objectData = std::move(data);
    std::string parentId;
    // A missing key keeps the parent found by the child walk, an empty id means the object was
    // saved without a parent, and any other id is looked up through the game controller.
    if (m_objectData.TryGetString(SaveKeys::Parent, parentId)) {
        if (parentId.empty()) {
            m_parent = nullptr;
        } else if (PtdObject* parent = m_gameController ? m_gameController->GetObjectById(parentId) : nullptr) {
            m_parent = parent;
            if (auto area = m_gameController->GetProviderData<ParentAreaData>(m_objectData); area && area->m_area)
                GetSceneObject().SetParent(area->m_area, true);
        } else {
            Platform::Log::Warning("ptd object " + m_objectId + ": saved parent " + parentId +
                                   " does not exist, parent kept");
        }
    }
    for (IActiveComponent* a : m_activeComps)
        if (auto* c = dynamic_cast<IComponent*>(a)) c->OnLoaded();
    std::int32_t x = 0;
    std::int32_t y = 0;
    const bool hasX = m_objectData.TryGetInt(SaveKeys::PosX, x);
    const bool hasY = m_objectData.TryGetInt(SaveKeys::PosY, y);
    // The position comes last so that it overrides what re-parenting and OnLoaded did to it. With
    // only one coordinate stored the node stays where it is.
    if (hasX && hasY) Rect().SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
}

void PtdObject::OnStartGame() {
    for (IComponent* c : m_componentSystem.Components()) c->OnStartGame();
}

void PtdObject::UpdateObject(float dt) {
    for (IUpdateableComponent* u : m_updateableComps) u->UpdateComponent(dt);
    m_tweener->Update(dt);
    if (m_gestures) m_gestures->UpdateHandler(dt);
}

void PtdObject::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    for (IActiveComponent* a : m_activeComps) (void)a->OnReceiveEvent(ev, scope);
}

namespace {
std::int32_t Truncated(float v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(static_cast<double>(v));
    return static_cast<std::int32_t>(std::clamp(t, -2147483648.0, 2147483647.0));
}
}  // namespace

const SaveObjectData& PtdObject::OnSave() {
    const Platform::Vec2 pos = Rect().AnchoredPosition();
    m_objectData.InsertPair(KVData(SaveKeys::PosX, Truncated(pos.x)));
    m_objectData.InsertPair(KVData(SaveKeys::PosY, Truncated(pos.y)));
    m_objectData.InsertPair(KVData(SaveKeys::Parent, m_parent ? m_parent->ObjectId() : std::string()));
    // The record is reused from save to save, so entries left from an earlier attachment would be
    // written again if they were not removed here.
    if (!m_parent) {
        m_objectData.RemovePair(SaveKeys::ColliderArea);
        m_objectData.RemovePair(SaveKeys::StickToOther);
    }
    return m_objectData;
}

bool PtdObject::IsSibling(const PtdObject& other) const {
    if (other.m_parent) return this == other.m_parent || (m_parent && m_parent == other.m_parent);
    return m_parent == &other;
}

}  // namespace Tamsel::Pretend
