/*
 * Lists the two ids for scene files and joins them into one line for diagnostics.
 */
#include "pretend/BaseSenderEv.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Pretend {

void BaseSenderEv::Describe(Platform::RecordBuilder<BaseSenderEv>& r) { DescribeSender(r); }

std::string BaseSenderEv::ToString() const { return "Event ID = " + m_eventId + ", Sender ID = " + m_senderId; }

}  // namespace Tamsel::Pretend
