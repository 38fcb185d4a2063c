#pragma once
// Keeps the rate prompt's use counter and its stop flag in "ratedata.txt" in the data folder.
// A missing file (first start) gives a fresh record that is written at once; Save writes the
// record; Reset does nothing. Setters only change the record in memory: the file is written
// when the persisters save.
#include "core/IDataSerializer.h"
#include "core/IPersister.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "prompts/RatePersisterData.h"

#include <cstdint>
#include <string>

namespace RateGameSystem {

class RatePersister : public Platform::Component, public Tamsel::Serialization::IPersister<RatePersisterData> {
    FERN_COMPONENT(RatePersister)
public:
    static constexpr const char* kFileName = "ratedata.txt";
    // The data folder joined with "ratedata.txt".
    static std::string GetPath();

    bool Save(Tamsel::Serialization::IDataSerializer& serializer) override;
    void Reset(Tamsel::Serialization::IDataSerializer& serializer) override;
    void Init(Tamsel::Serialization::IDataSerializer& serializer) override;
    void StartPersister(Tamsel::Serialization::GamePersisters& persisters) override;

    bool StopRateGame() const { return m_data.m_stopRateGame; }
    void SetStopRateGame(bool stop) { m_data.m_stopRateGame = stop; }
    std::int32_t RateGameCount() const { return m_data.m_counter; }
    void SetRateGameCount(std::int32_t count) { m_data.m_counter = count; }

    const RatePersisterData& Data() const { return m_data; }

private:
    RatePersisterData m_data;
};

}  // namespace RateGameSystem
