/*
 * Lists the fields of the touch records for the field table and fits a tap area to its picture.
 * The stick and attach receivers register through DescribeReceiver first and then add their own
 * fields.
 */
#include "pretend/TouchRecords.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "pretend/PtdObject.h"

#include <algorithm>

namespace Tamsel::Pretend {

void ResizeableImage::Describe(Platform::RecordBuilder<ResizeableImage>& r) {
    r.Field("m_reference", &ResizeableImage::m_reference);
    r.Field("m_target", &ResizeableImage::m_target);
}

void ResizeableImage::Resize() const {
    if (!m_reference || !m_target) return;
    const Platform::Vec2 size = m_reference->Rect().Size();
    // Each side is raised on its own, so the shape can change: a 30 x 120 picture gives a 50 x 120
    // area, while one of 80 x 60 keeps its size.
    m_target->Rect().SetSizeDelta({std::max(size.x, TapAreaThreshold.x), std::max(size.y, TapAreaThreshold.y)});
}

void StickableEv::Describe(Platform::RecordBuilder<StickableEv>& r) {
    DescribeReceiver(r);
    r.Field("m_centerToParent", &StickableEv::m_centerToParent);
    r.Field("m_offset", &StickableEv::m_offset);
    r.Field("m_duration", &StickableEv::m_duration);
    r.Field("m_onStickedEv", &StickableEv::m_onStickedEv);
}

void AttachEv::Describe(Platform::RecordBuilder<AttachEv>& r) {
    DescribeReceiver(r);
    r.Field("m_parent", &AttachEv::m_parent);
    r.Field("m_parentArea", &AttachEv::m_parentArea);
    r.Field("m_onAttachedEv", &AttachEv::m_onAttachedEv);
}

}  // namespace Tamsel::Pretend
