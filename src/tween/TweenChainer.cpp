/*
 * Wraps a CTweenChainer as a scene component. The chainer is made once, on first need, and the
 * bindable commands reach it through Chainer(); frame updates then drive it.
 */
#include "tween/TweenChainer.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Tamsel::Tween {

void TweenChainer::Describe(Platform::TypeBuilder<TweenChainer>& t) {
    t.Field("m_tweenerType", &TweenChainer::m_tweenerType);
    t.Field("m_playOnAwake", &TweenChainer::m_playOnAwake);
    t.Method("Play", &TweenChainer::Play);
    t.Method("Stop", &TweenChainer::Stop);
    t.Method("FastForward", &TweenChainer::FastForward);
    t.Method("Replay", &TweenChainer::Replay);
}

CTweenChainer& TweenChainer::Chainer() {
    if (!m_tweener) {
        // m_tweenerType is read here once; changing the field later does not alter a chainer
        // already built.
        m_tweener = std::make_unique<CTweenChainer>(m_tweenerType);
        m_tweener->Add(GetSceneObject(), true);
    }
    return *m_tweener;
}

void TweenChainer::Start() {
    Chainer();
    Replay();
}

void TweenChainer::Update(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void TweenChainer::Play(std::string tweenId) { Chainer().PlayExistingTween({std::move(tweenId)}, nullptr); }

void TweenChainer::Stop() { Chainer().Stop(); }

void TweenChainer::FastForward() { Chainer().FastForward(); }

void TweenChainer::Replay() {
    // Tweens still playing would be passed over by the play call below, so they are fast-forwarded
    // first.
    FastForward();
    Chainer().PlayExistingTween(m_playOnAwake, nullptr);
}

}  // namespace Tamsel::Tween
