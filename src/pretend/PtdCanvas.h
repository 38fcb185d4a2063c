#pragma once
// A drawing surface: a fixed set of stamps (the reference picture and copies of it, made when
// the scene starts, so nothing is created while the scene runs) placed under m_canvasArea where
// a drawer passes. A capacity below 1 counts as 1. With m_isRecycleable the oldest stamp is
// reused once all are placed; otherwise the last one follows the drawer.
#include "platform/os/Types.h"
#include "pretend/PtdComponentBase.h"

#include <vector>

namespace Platform {
class Image;
class SceneObject;
}

namespace Tamsel::Pretend {

class PtdCanvas : public PtdComponentBase {
    FERN_COMPONENT(PtdCanvas)
public:
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;
    // Places the next stamp at a world position (screen pixels) unless one stands there.
    void Draw(Platform::Vec2 position, Platform::Color color);

    Platform::SceneObject* CanvasArea() const { return m_canvasArea; }
    const std::vector<Platform::Image*>& Renderers() const { return m_renderers; }
    int CurIdx() const { return m_curIdx; }

private:
    Platform::SceneObject* m_canvasArea = nullptr;
    Platform::Image* m_reference = nullptr;
    Platform::Vec2 m_size{20.0f, 20.0f};
    int m_maxCapacity = 1;
    bool m_isRecycleable = false;
    std::vector<Platform::Image*> m_renderers;
    int m_curIdx = 0;
};

}  // namespace Tamsel::Pretend
