/*
 * Keeps the prompt's accepted state in memory and in one file. Init loads the record or creates
 * it, and Save() writes it back through the serializer that Init stored, so Init has to come
 * first.
 */
#include "prompts/PrivacyPolicyPersister.h"

#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"

namespace PrivacyPolicy {

// No scene fields: the record comes from the file.
void PrivacyPolicyPersister::Describe(Platform::TypeBuilder<PrivacyPolicyPersister>&) {}

// Gives an empty string when the data folder yields no path.
std::string PrivacyPolicyPersister::GetPath() { return Platform::DataFolder::Join(kFileName).value_or(std::string()); }

bool PrivacyPolicyPersister::Save(Tamsel::Serialization::IDataSerializer&) { return true; }

void PrivacyPolicyPersister::Reset(Tamsel::Serialization::IDataSerializer&) {}

void PrivacyPolicyPersister::Init(Tamsel::Serialization::IDataSerializer& serializer) {
    m_dataSerializer = &serializer;
    if (auto loaded = serializer.Load<PrivacyPolicyPersisterData>(GetPath())) {
        m_data = *loaded;
        return;
    }
    // When no record could be loaded the defaults apply, so FirstStart() is true. Save() needs
    // m_dataSerializer, which is why it is set at the top.
    m_data = PrivacyPolicyPersisterData{};
    (void)Save();
}

void PrivacyPolicyPersister::StartPersister(Tamsel::Serialization::GamePersisters&) {}

bool PrivacyPolicyPersister::Save() {
    if (!m_dataSerializer) return false;
    if (m_dataSerializer->Save(m_data, GetPath())) return true;
    Platform::Log::Warning("privacy policy : could not write \"" + std::string(kFileName) + "\"");
    return false;
}

}  // namespace PrivacyPolicy
