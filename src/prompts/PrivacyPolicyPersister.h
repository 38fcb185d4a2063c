#pragma once
// Remembers in "privacypolicy.txt" whether the privacy-policy prompt was accepted. The file is
// written only when it is created (first start) and when the prompt is accepted (Save()): the
// persisters' Save(serializer) and Reset(serializer) do nothing, so acceptance holds from the
// moment of the click, even if the app is closed right after.
#include "core/IDataSerializer.h"
#include "core/IPersister.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "prompts/PrivacyPolicyPersisterData.h"

#include <string>

namespace PrivacyPolicy {

class PrivacyPolicyPersister : public Platform::Component,
                               public Tamsel::Serialization::IPersister<PrivacyPolicyPersisterData> {
    FERN_COMPONENT(PrivacyPolicyPersister)
public:
    static constexpr const char* kFileName = "privacypolicy.txt";
    static std::string GetPath();

    bool Save(Tamsel::Serialization::IDataSerializer& serializer) override;
    void Reset(Tamsel::Serialization::IDataSerializer& serializer) override;
    void Init(Tamsel::Serialization::IDataSerializer& serializer) override;
    void StartPersister(Tamsel::Serialization::GamePersisters& persisters) override;

    // Writes the record through the serializer given to Init. False when that failed or Init
    // has not run.
    bool Save();

    bool FirstStart() const { return m_data.m_firstStart; }
    void SetFirstStart(bool firstStart) { m_data.m_firstStart = firstStart; }

private:
    PrivacyPolicyPersisterData m_data;
    // Owned by the persisters system, which outlives its persisters.
    Tamsel::Serialization::IDataSerializer* m_dataSerializer = nullptr;
};

}  // namespace PrivacyPolicy
