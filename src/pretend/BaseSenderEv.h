#pragma once
// An event as a component sends it: who sends (free text) and what happened (free text). A
// record with both ids empty stands for "no event" and is never delivered.
//
// Records derived from it add what their receivers need; their field tables list the two ids
// through DescribeSender so scene files configure every record the same way.
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Tamsel::Pretend {

struct BaseSenderEv {
    FERN_RECORD(BaseSenderEv)

    BaseSenderEv() = default;
    explicit BaseSenderEv(std::string eventId) : m_eventId(std::move(eventId)) {}
    BaseSenderEv(std::string senderId, std::string eventId)
        : m_senderId(std::move(senderId)), m_eventId(std::move(eventId)) {}
    virtual ~BaseSenderEv() = default;
    BaseSenderEv(const BaseSenderEv&) = default;
    BaseSenderEv& operator=(const BaseSenderEv&) = default;

    bool IsSendable() const { return !m_senderId.empty() || !m_eventId.empty(); }
    // "Event ID = <event>, Sender ID = <sender>" (diagnostics).
    std::string ToString() const;

    // Adds the two ids to the field table of a record derived from this one.
    template <class R>
    static void DescribeSender(Platform::RecordBuilder<R>& r) {
        r.Field("m_senderId", &BaseSenderEv::m_senderId);
        r.Field("m_eventId", &BaseSenderEv::m_eventId);
    }

    std::string m_senderId;
    std::string m_eventId;
};

}  // namespace Tamsel::Pretend
