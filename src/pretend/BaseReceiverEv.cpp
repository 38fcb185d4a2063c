#include "pretend/BaseReceiverEv.h"

#include "core/StringExt.h"
#include "platform/scene/FieldTable.h"

namespace Tamsel::Pretend {

void BaseReceiverEv::Describe(Platform::RecordBuilder<BaseReceiverEv>& r) { DescribeReceiver(r); }

void ActivatorEv::Describe(Platform::RecordBuilder<ActivatorEv>& r) {
    DescribeReceiver(r);
    r.Field("m_flag", &ActivatorEv::m_flag);
}

bool BaseReceiverEv::Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope) const {
    if (!ignoreScope) {
        if (m_type != scope) return false;
        if (scope != EventScope::Internal && !StringExt::Matches(sender.m_senderId, m_senderId, m_compareSenderType))
            return false;
    }
    return StringExt::Matches(sender.m_eventId, m_eventId, m_compareEvType);
}

}  // namespace Tamsel::Pretend
