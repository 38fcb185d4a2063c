/*
 * Adds up frame time until m_clipSpeed is reached, then steps round the list and hands that clip
 * to the image.
 */
#include "content/ClipLooper.h"

#include "platform/scene/FieldTable.h"
#include "platform/ui/Image.h"

namespace Fernlark::Coloring {

void ClipLooper::Describe(Platform::TypeBuilder<ClipLooper>& t) {
    t.Field("m_enabled", &ClipLooper::m_enabled);
    t.Field("m_image", &ClipLooper::m_image);
    t.Field("m_clips", &ClipLooper::m_clips);
    t.Field("m_clipSpeed", &ClipLooper::m_clipSpeed);
}

// Update runs only while the object is active and the component enabled.
void ClipLooper::Update(float dt) {
    if (!m_enabled || m_clips.empty()) return;
    m_timer += dt;
    if (m_timer < m_clipSpeed) return;
    // Time beyond m_clipSpeed is dropped, so a long frame still advances one picture: with 0.08
    // and frames of 0.05, it changes every 0.10 seconds.
    m_timer = 0.0f;
    m_currentIndex = (m_currentIndex + 1) % static_cast<std::int32_t>(m_clips.size());
    if (m_image) m_image->SetSprite(m_clips[static_cast<std::size_t>(m_currentIndex)]);
}

}  // namespace Fernlark::Coloring
