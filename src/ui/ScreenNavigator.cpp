/*
 * Turns a tap into a SwitchView request and mirrors the named screen's state onto a list of
 * objects. Setup stores the manager together with a watch on its life, and later uses go through
 * Manager(), so a tap or teardown after the manager is gone does nothing.
 */
#include "ui/ScreenNavigator.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/TamselEngine.h"
#include "platform/scene/FieldTable.h"
#include "ui/IViewManager.h"

namespace Tamsel::UI {

void ScreenNavigator::Describe(Platform::TypeBuilder<ScreenNavigator>& t) {
    t.Base<ViewComponent>();
    t.Field("m_data", &ScreenNavigator::m_data);
    t.Field("m_listeners", &ScreenNavigator::m_listeners);
    t.Method("ForceTap", &ScreenNavigator::ForceTap);
}

void ScreenNavigator::Setup(Core::ISceneStarter& sceneStarter, IViewManager& viewManager) {
    // The engine and the audio system are both optional; without them the navigator still
    // switches, but silently.
    if (Core::TamselEngine* engine = sceneStarter.Engine())
        if (auto* audio = engine->GetSystem<Audio::AudioSystem>()) m_sfxManager = audio->GetManager<Audio::SfxManager>();
    m_viewManager = &viewManager;
    m_managerLife = viewManager.WatchLife();
    m_tapHandler = std::make_unique<CGestureHandler>(GetSceneObject());
    m_tapHandler->OnTapListeners().Add([this](Platform::Vec2 pos) { OnTap(pos); });
    // Decided once, here: objects given through SetListeners to an empty list after setup do not
    // register the navigator.
    if (!m_listeners.empty()) viewManager.AddViewListener(*this);
}

IViewManager* ScreenNavigator::Manager() const {
    return m_viewManager && m_managerLife && m_managerLife->Alive() ? m_viewManager : nullptr;
}

void ScreenNavigator::OnTap(Platform::Vec2) {
    IViewManager* manager = Manager();
    if (!manager) return;
    // The switch comes first, so a refused request, such as for a screen already in that state,
    // plays no sound.
    if (manager->SwitchView(m_data.m_viewId, m_data.m_flag) && m_sfxManager && !m_data.m_sfx.m_sfxName.empty())
        m_sfxManager->PlaySound(m_data.m_sfx);
}

void ScreenNavigator::OnChangeVisibility(const std::string& viewId, ViewState state) {
    if (viewId != m_data.m_viewId) return;
    // WillDisappear already counts as inactive, so the objects go off when the hide tweens start,
    // not when they end.
    const bool active = state == ViewState::WillAppear || state == ViewState::DidAppear;
    for (Platform::SceneObject* o : m_listeners)
        if (o) o->SetActive(active);
}

void ScreenNavigator::OnDestroy() {
    if (IViewManager* manager = Manager()) manager->RemoveViewListener(*this);
    m_viewManager = nullptr;
}

}  // namespace Tamsel::UI
