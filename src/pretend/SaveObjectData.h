#pragma once
// An object's saved state (or one of the persister's record stores): an id and an ordered list
// of key/value pairs. Keys and values compare by the Match rule (same length, equal ignoring
// case). A key occurs more than once only where a component stores a set of values
// (AddPairWithValue).
#include "pretend/KVData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tamsel::Pretend {

struct SaveObjectData {
    SaveObjectData() = default;
    explicit SaveObjectData(std::string objectId) : id(std::move(objectId)) {}

    std::size_t Count() const { return kv.size(); }
    void Clear() { kv.clear(); }
    // Appends, even when the key is there.
    void AddPair(KVData data) { kv.push_back(std::move(data)); }
    // The first pair of that key takes the value (keeping its own key text and place); else
    // appends.
    void InsertPair(KVData data);
    const KVData* TryGetPair(std::string_view key) const;
    void RemovePair(std::string_view key);
    const KVData* TryGetPairWithValue(std::string_view key, std::string_view value) const;
    // Appends unless an equal pair (same key, same value) is there.
    void AddPairWithValue(const std::string& key, const std::string& value);
    bool RemovePairWithValue(std::string_view key, std::string_view value);
    // "" and false when the key is missing.
    bool TryGetString(std::string_view key, std::string& value) const;
    // -1 and false when the key is missing; else true only when the value is a 32-bit signed
    // decimal integer (surrounding white space and a sign allowed), 0 when it is not.
    bool TryGetInt(std::string_view key, std::int32_t& value) const;
    std::vector<std::string> GetStrings(std::string_view key) const;

    std::string id;
    std::vector<KVData> kv;

    static void JsonFields(Platform::JsonFieldList<SaveObjectData>& f) {
        f.Add("id", &SaveObjectData::id).Add("kv", &SaveObjectData::kv);
    }
};

}  // namespace Tamsel::Pretend
