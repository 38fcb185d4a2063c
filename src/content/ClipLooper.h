#pragma once
// A looping frame animation: every m_clipSpeed seconds the image shows the next picture of
// m_clips (back to the first after the last). The first picture the loop shows is the second of
// the list; until then the image keeps what the scene gave it. An empty list shows nothing new.
#include "platform/media/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {
class Image;
}

namespace Fernlark::Coloring {

class ClipLooper : public Platform::Component {
    FERN_COMPONENT(ClipLooper)
public:
    void Update(float dt) override;

    std::int32_t CurrentIndex() const { return m_currentIndex; }
    void SetClips(std::vector<std::shared_ptr<Platform::Sprite>> clips) { m_clips = std::move(clips); }
    void SetImage(Platform::Image* image) { m_image = image; }
    void SetEnabledLoop(bool enabled) { m_enabled = enabled; }

private:
    bool m_enabled = true;
    Platform::Image* m_image = nullptr;
    std::vector<std::shared_ptr<Platform::Sprite>> m_clips;
    float m_clipSpeed = 0.08f;
    std::int32_t m_currentIndex = 0;
    float m_timer = 0.0f;
};

}  // namespace Fernlark::Coloring
