#pragma once
// The stored state of the rate prompt, "ratedata.txt": {"m_stopRateGame":false,"m_counter":0}.
#include "platform/os/JsonRecord.h"

#include <cstdint>

namespace RateGameSystem {

struct RatePersisterData {
    // The prompt must never show again (the family rated the app or declined).
    bool m_stopRateGame = false;
    // Uses counted since the prompt last showed.
    std::int32_t m_counter = 0;

    static void JsonFields(Platform::JsonFieldList<RatePersisterData>& f) {
        f.Add("m_stopRateGame", &RatePersisterData::m_stopRateGame).Add("m_counter", &RatePersisterData::m_counter);
    }
};

}  // namespace RateGameSystem
