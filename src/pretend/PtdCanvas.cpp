/*
 * Draws by switching on and placing ready-made pictures instead of painting pixels. InitComponent
 * fills m_renderers with hidden stamps, and Draw then takes them in order through m_curIdx.
 * Without a successful InitComponent the list is empty and Draw does nothing.
 */
#include "pretend/PtdCanvas.h"

#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Tamsel::Pretend {

namespace {
// Stamps of one canvas: enough for any drawing a child makes, bounded so a scene-file slip
// cannot allocate without end.
constexpr int kMaxStamps = 4096;
}  // namespace

void PtdCanvas::Describe(Platform::TypeBuilder<PtdCanvas>& t) {
    t.Base<PtdComponentBase>();
    t.Field("m_canvasArea", &PtdCanvas::m_canvasArea);
    t.Field("m_reference", &PtdCanvas::m_reference);
    t.Field("m_size", &PtdCanvas::m_size);
    t.Field("m_maxCapacity", &PtdCanvas::m_maxCapacity);
    t.Field("m_isRecycleable", &PtdCanvas::m_isRecycleable);
}

void PtdCanvas::InitComponent(Core::ISceneStarter*, IGameController&) {
    m_renderers.clear();
    m_curIdx = 0;
    if (!m_reference || !m_canvasArea) {
        Platform::Log::Error("PtdCanvas " + Name() + ": no stamp picture or canvas area, nothing is drawn");
        return;
    }
    // The scene value is forced into 1 to kMaxStamps: 0 gives 1 stamp, 10000 gives 4096.
    const int capacity = std::clamp(m_maxCapacity, 1, kMaxStamps);
    Platform::SceneObject& reference = m_reference->GetSceneObject();
    for (int i = 0; i < capacity; ++i) {
        // The reference picture itself serves as the first stamp; only the others are copies, so a
        // capacity of 5 makes 4 new nodes.
        Platform::SceneObject* node = &reference;
        if (i > 0) {
            node = Platform::SceneObject::Instantiate(reference, reference.Parent(), false);
            node->SetName(reference.Name());
        }
        node->Rect().SetAnchoredPosition({0.0f, 0.0f});
        node->SetParent(m_canvasArea, true);
        // Stamps wait hidden until Draw places them.
        node->SetActive(false);
        if (auto* image = node->GetComponent<Platform::Image>()) m_renderers.push_back(image);
    }
}

void PtdCanvas::Draw(Platform::Vec2 position, Platform::Color color) {
    if (m_renderers.empty()) return;
    constexpr float eps = 1e-3f;
    // A drawer held still would otherwise use up a stamp per call; the small tolerance absorbs
    // rounding in the world positions.
    for (Platform::Image* r : m_renderers) {
        const Platform::Vec2 p = r->Rect().WorldPosition();
        if (std::fabs(p.x - position.x) < eps && std::fabs(p.y - position.y) < eps) return;
    }
    const int count = static_cast<int>(m_renderers.size());
    // m_curIdx is left one past the stamp last used, so it can equal count here. With 3 stamps,
    // the fourth draw finds 3 and goes to 0 when recycling, or back to 2, which moves the last
    // stamp again.
    if (m_curIdx >= count) m_curIdx = m_isRecycleable ? 0 : count - 1;
    Platform::Image* stamp = m_renderers[static_cast<std::size_t>(m_curIdx)];
    stamp->Rect().SetWorldPosition(position);
    stamp->Rect().SetSizeDelta(m_size);
    stamp->SetColor(color);
    stamp->GetSceneObject().SetActive(true);
    ++m_curIdx;
}

}  // namespace Tamsel::Pretend
