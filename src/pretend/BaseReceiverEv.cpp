/*
 * Decides whether a receiver record answers an event and lists the record fields for scene files.
 * Each derived table starts with the shared fields from DescribeReceiver, then adds its own.
 */
#include "pretend/BaseReceiverEv.h"

#include "core/StringExt.h"
#include "platform/scene/FieldTable.h"

namespace Tamsel::Pretend {

void BaseReceiverEv::Describe(Platform::RecordBuilder<BaseReceiverEv>& r) { DescribeReceiver(r); }

void ActivatorEv::Describe(Platform::RecordBuilder<ActivatorEv>& r) {
    DescribeReceiver(r);
    r.Field("m_flag", &ActivatorEv::m_flag);
}

void DestroyerEv::Describe(Platform::RecordBuilder<DestroyerEv>& r) {
    DescribeReceiver(r);
    r.Field("m_anchorFromCenter", &DestroyerEv::m_anchorFromCenter);
    r.Field("m_destroyTweenId", &DestroyerEv::m_destroyTweenId);
    r.Field("m_onDestroyedEv", &DestroyerEv::m_onDestroyedEv);
}

void RendererEv::Describe(Platform::RecordBuilder<RendererEv>& r) { DescribeReceiver(r); }

bool BaseReceiverEv::Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope) const {
    if (!ignoreScope) {
        if (m_type != scope) return false;
        // An Internal record ignores the sender pattern and goes straight to the event id. For
        // Global and Sibling both ids must fit, and a sender mismatch ends the test first.
        if (scope != EventScope::Internal && !StringExt::Matches(sender.m_senderId, m_senderId, m_compareSenderType))
            return false;
    }
    return StringExt::Matches(sender.m_eventId, m_eventId, m_compareEvType);
}

}  // namespace Tamsel::Pretend
