#pragma once
// Leaves a stamp wherever its object is tapped; flush events clear them all. Stamps are reused:
// hidden ones first, then a new copy of the reference, and once MaxStamps are on show the oldest
// one moves to the tap, so a child tapping for an hour never grows the scene without bound.
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

#include <deque>
#include <vector>

namespace Platform {
class Image;
class SceneObject;
}

namespace Tamsel::Pretend {

class PtdRenderer : public PtdComponentActive {
    FERN_COMPONENT(PtdRenderer)
public:
    static constexpr int MaxStamps = 256;

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void OnTap(Platform::Vec2 position);
    void Flush();

    std::size_t ShowingCount() const { return m_showings.size(); }
    std::size_t HiddenCount() const { return m_renderers.size(); }

private:
    Platform::Image* m_reference = nullptr;
    Platform::SceneObject* m_parentArea = nullptr;
    std::vector<RendererEv> m_flushEvs;
    bool m_hasRenderedEv = false;
    BaseSenderEv m_onRenderedEv;
    std::vector<Platform::Image*> m_renderers;   // hidden, ready
    std::deque<Platform::Image*> m_showings;     // on show, oldest first
    bool m_initialised = false;
};

}  // namespace Tamsel::Pretend
