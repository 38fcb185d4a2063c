#pragma once
// The stored state of the privacy-policy prompt, "privacypolicy.txt": {"m_firstStart":true}.
#include "platform/os/JsonRecord.h"

namespace PrivacyPolicy {

struct PrivacyPolicyPersisterData {
    // True until the prompt has been accepted.
    bool m_firstStart = true;

    static void JsonFields(Platform::JsonFieldList<PrivacyPolicyPersisterData>& f) {
        f.Add("m_firstStart", &PrivacyPolicyPersisterData::m_firstStart);
    }
};

}  // namespace PrivacyPolicy
