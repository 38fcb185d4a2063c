#pragma once
// Records of the touch components: the tap-area pair, and the stick and attach receivers.
#include "platform/os/Types.h"
#include "platform/scene/TypeInfo.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/SenderRecords.h"

namespace Platform {
class Graphic;
class SceneObject;
}

namespace Tamsel::Pretend {

class PtdObject;

// The touch area of a tap, press or drag component: the target element takes the reference
// picture's size, each side at least TapAreaThreshold (50 x 50).
struct ResizeableImage {
    FERN_RECORD(ResizeableImage)
    static constexpr Platform::Vec2 TapAreaThreshold{50.0f, 50.0f};
    Platform::Graphic* m_reference = nullptr;
    Platform::Graphic* m_target = nullptr;
    void Resize() const;
};

// Sticks the dropped object into the area it hit: centred (moved under the area first) or moved
// by m_offset and then put under the area; m_duration 0 means 0.2 s.
struct StickableEv : BaseReceiverEv {
    FERN_RECORD(StickableEv)
    bool m_centerToParent = false;
    Platform::Vec2 m_offset{0.0f, 0.0f};
    float m_duration = 0.0f;
    StickableSenderEv m_onStickedEv;
};

// Puts the owner under another object's area on an event.
struct AttachEv : BaseReceiverEv {
    FERN_RECORD(AttachEv)
    PtdObject* m_parent = nullptr;
    Platform::SceneObject* m_parentArea = nullptr;
    BaseSenderEv m_onAttachedEv;
};

}  // namespace Tamsel::Pretend
