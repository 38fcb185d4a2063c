#pragma once
// The typed sender records: a BaseSenderEv plus what the sending component adds.
#include "audio/SfxData.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/EventScope.h"

#include <vector>

namespace Tamsel::Pretend {

// Sent by a tap; the sounds play with the tap.
struct TapSenderEv : BaseSenderEv {
    FERN_RECORD(TapSenderEv)
    using BaseSenderEv::BaseSenderEv;
    std::vector<Audio::SfxData> m_sfxs;
};

// A configured sender plus the drag phase it reports.
struct DragSenderEv : BaseSenderEv {
    FERN_RECORD(DragSenderEv)
    DragSenderEv() = default;
    DragSenderEv(const BaseSenderEv& ev, DragType type) : BaseSenderEv(ev), m_type(type) {}
    DragType m_type = DragType::Began;
};

// A configured sender plus the press phase it reports.
struct PressSenderEv : BaseSenderEv {
    FERN_RECORD(PressSenderEv)
    PressSenderEv() = default;
    PressSenderEv(const BaseSenderEv& ev, PressType type) : BaseSenderEv(ev), m_type(type) {}
    PressType m_type = PressType::Hold;
};

// Sent once an object has stuck to another.
struct StickableSenderEv : BaseSenderEv {
    FERN_RECORD(StickableSenderEv)
    using BaseSenderEv::BaseSenderEv;
};

}  // namespace Tamsel::Pretend
