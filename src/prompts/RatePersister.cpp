/*
 * Moves one small record between memory and its file through the serializer it is handed. Until
 * Init has run, the getters return the record's defaults.
 */
#include "prompts/RatePersister.h"

#include "platform/os/DataFolder.h"
#include "platform/scene/FieldTable.h"

namespace RateGameSystem {

// No scene fields: the record comes from the file.
void RatePersister::Describe(Platform::TypeBuilder<RatePersister>&) {}

std::string RatePersister::GetPath() { return Platform::DataFolder::Join(kFileName).value_or(std::string()); }

bool RatePersister::Save(Tamsel::Serialization::IDataSerializer& serializer) { return serializer.Save(m_data, GetPath()); }

void RatePersister::Reset(Tamsel::Serialization::IDataSerializer&) {}

void RatePersister::Init(Tamsel::Serialization::IDataSerializer& serializer) {
    if (auto loaded = serializer.Load<RatePersisterData>(GetPath())) {
        m_data = *loaded;
        return;
    }
    // Reached whenever Load returns nothing, whatever the cause. The result of the write is
    // ignored: the defaults in memory serve this run either way.
    m_data = RatePersisterData{};
    (void)serializer.Save(m_data, GetPath());
}

void RatePersister::StartPersister(Tamsel::Serialization::GamePersisters&) {}

}  // namespace RateGameSystem
