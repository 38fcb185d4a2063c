/*
 * Tells the field table how the sender records are laid out. Each Describe calls DescribeSender
 * first and then names the record's own fields; StickableSenderEv adds none, so it stops after
 * that call.
 */
#include "pretend/SenderRecords.h"

#include "platform/scene/FieldTable.h"

namespace Tamsel::Pretend {

void TapSenderEv::Describe(Platform::RecordBuilder<TapSenderEv>& r) {
    DescribeSender(r);
    r.Field("m_sfxs", &TapSenderEv::m_sfxs);
}

void DragSenderEv::Describe(Platform::RecordBuilder<DragSenderEv>& r) {
    DescribeSender(r);
    r.Field("m_type", &DragSenderEv::m_type);
}

void PressSenderEv::Describe(Platform::RecordBuilder<PressSenderEv>& r) {
    DescribeSender(r);
    r.Field("m_type", &PressSenderEv::m_type);
}

void StickableSenderEv::Describe(Platform::RecordBuilder<StickableSenderEv>& r) { DescribeSender(r); }

}  // namespace Tamsel::Pretend
