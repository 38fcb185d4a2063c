#pragma once
// On an event, puts its object under another object's area as that object's framework child
// (saved as "stick_to_other" with the record's event id, so a restart puts it back there).
#include "pretend/IDataProvider.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/TouchRecords.h"

#include <vector>

namespace Tamsel::Pretend {

class PtdAttachable : public PtdComponentActive, public IDataProviderOf<ParentAreaData> {
    FERN_COMPONENT(PtdAttachable)
public:
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    std::optional<ParentAreaData> ProvideData(const SaveObjectData& data) override;

private:
    std::vector<AttachEv> m_attachEvs;
};

}  // namespace Tamsel::Pretend
