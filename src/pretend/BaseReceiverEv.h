#pragma once
// What a receiving component listens for: the relation to the sender it accepts, a pattern for
// the event id and, for events from other objects, a pattern for the sender id, each with its
// comparison. A plain record serves as a bare trigger.
#include "core/ComparisonType.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/EventScope.h"
#include "platform/os/Types.h"
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Tamsel::Pretend {

struct BaseReceiverEv {
    FERN_RECORD(BaseReceiverEv)
    virtual ~BaseReceiverEv() = default;

    // Unless `ignoreScope`: the scope must be m_type and, outside Internal, the sender id must
    // satisfy m_senderId. Then: whether the event id satisfies m_eventId.
    bool Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope) const;

    template <class R>
    static void DescribeReceiver(Platform::RecordBuilder<R>& r) {
        r.Field("m_type", &BaseReceiverEv::m_type);
        r.Field("m_eventId", &BaseReceiverEv::m_eventId);
        r.Field("m_compareEvType", &BaseReceiverEv::m_compareEvType);
        r.Field("m_senderId", &BaseReceiverEv::m_senderId);
        r.Field("m_compareSenderType", &BaseReceiverEv::m_compareSenderType);
    }

    EventScope m_type = EventScope::Internal;
    std::string m_eventId;
    ComparisonType m_compareEvType = ComparisonType::Match;
    std::string m_senderId;
    ComparisonType m_compareSenderType = ComparisonType::Match;
};

// Switches a component on (m_flag true) or off.
struct ActivatorEv : BaseReceiverEv {
    FERN_RECORD(ActivatorEv)
    bool m_flag = false;
};

// Swallows the object dropped onto the destroyer: it moves to the anchor (fractions of the
// destroyer's size from its centre) and shrinks away, or plays its own tween of that id.
struct DestroyerEv : BaseReceiverEv {
    FERN_RECORD(DestroyerEv)
    Platform::Vec2 m_anchorFromCenter{0.0f, 0.0f};
    std::string m_destroyTweenId;
    BaseSenderEv m_onDestroyedEv;
};

// Clears the stamps of a PtdRenderer.
struct RendererEv : BaseReceiverEv {
    FERN_RECORD(RendererEv)
};

}  // namespace Tamsel::Pretend
