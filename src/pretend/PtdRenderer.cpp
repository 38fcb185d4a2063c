/*
 * Moves stamp pictures between two lists, m_renderers (hidden) and m_showings (on show). A tap
 * takes one stamp and appends it to m_showings; Flush hides all that are shown and hands them back
 * to m_renderers. InitComponent has to run first, since it registers the tap listener and puts the
 * reference picture itself in as the first hidden stamp.
 */
#include "pretend/PtdRenderer.h"

#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "pretend/PtdObject.h"

namespace Tamsel::Pretend {

void PtdRenderer::Describe(Platform::TypeBuilder<PtdRenderer>& t) {
    t.Base<PtdComponentActive>();
    t.Field("m_reference", &PtdRenderer::m_reference);
    t.Field("m_parentArea", &PtdRenderer::m_parentArea);
    t.Field("m_flushEvs", &PtdRenderer::m_flushEvs);
    t.Field("m_hasRenderedEv", &PtdRenderer::m_hasRenderedEv);
    t.Field("m_onRenderedEv", &PtdRenderer::m_onRenderedEv);
}

void PtdRenderer::InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    if (m_initialised || !Owner()) return;
    m_initialised = true;
    Owner()->InitGestureHandler();
    Owner()->Gestures()->SetTappable();
    Owner()->Gestures()->OnTapListeners().Add([this](Platform::Vec2 p) { OnTap(p); });
    if (!m_reference || !m_parentArea) {
        Platform::Log::Error("PtdRenderer " + Name() + ": no stamp picture or parent area, taps leave nothing");
        // OnTap tests only m_reference, so clearing it also covers the case of a missing parent
        // area.
        m_reference = nullptr;
        return;
    }
    m_reference->GetSceneObject().SetActive(false);
    m_renderers.push_back(m_reference);
}

bool PtdRenderer::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base goes first, so the activity test below sees any change it makes in answer to this
    // event.
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!FirstMatch(m_flushEvs, ev, scope)) return false;
    Flush();
    return true;
}

void PtdRenderer::OnTap(Platform::Vec2 position) {
    if (!IsActive() || !m_reference) return;
    Platform::Image* stamp = nullptr;
    if (!m_renderers.empty()) {
        stamp = m_renderers.back();
        m_renderers.pop_back();
    } else if (static_cast<int>(m_showings.size()) < MaxStamps) {
        Platform::SceneObject* copy = Platform::SceneObject::Instantiate(m_reference->GetSceneObject(), m_parentArea, false);
        copy->SetName("renderer");
        stamp = copy->GetComponent<Platform::Image>();
    } else {
        // With 256 stamps on show and none hidden, tap 257 takes the stamp of tap 1.
        stamp = m_showings.front();
        m_showings.pop_front();
    }
    if (!stamp) return;
    // Appending at the back keeps the list in order of age, which the reuse of front() above
    // relies on; a recycled stamp becomes the newest.
    m_showings.push_back(stamp);
    Platform::SceneObject& node = stamp->GetSceneObject();
    node.Rect().SetWorldPosition(position);
    node.SetParent(m_parentArea, true);
    node.Rect().SetLocalScale(Platform::Vec2{1.0f, 1.0f});
    node.SetActive(true);
    if (m_hasRenderedEv) BroadcastEvent(m_onRenderedEv);
}

void PtdRenderer::Flush() {
    for (Platform::Image* stamp : m_showings) {
        stamp->GetSceneObject().SetActive(false);
        m_renderers.push_back(stamp);
    }
    m_showings.clear();
}

}  // namespace Tamsel::Pretend
