/*
 * Looks up and edits a list of key/value pairs by scanning it from the front, so the first match
 * wins when a key repeats. InsertPair and RemovePair treat a key as having one value, while the
 * WithValue methods and GetStrings work on a key that holds a set. Numbers are stored as text and
 * parsed on reading.
 */
#include "pretend/SaveObjectData.h"

#include "core/StringExt.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Tamsel::Pretend {

namespace {
bool Same(std::string_view a, std::string_view b) { return StringExt::IsEqual(a, b); }

// Returns a view into the caller's text. The casts are needed because std::isspace is undefined
// for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

void SaveObjectData::InsertPair(KVData data) {
    for (KVData& pair : kv)
        if (Same(pair.k, data.k)) {
            pair.v = std::move(data.v);
            return;
        }
    kv.push_back(std::move(data));
}

// The pointer leads into kv, so adding or removing pairs can invalidate it.
const KVData* SaveObjectData::TryGetPair(std::string_view key) const {
    for (const KVData& pair : kv)
        if (Same(pair.k, key)) return &pair;
    return nullptr;
}

void SaveObjectData::RemovePair(std::string_view key) {
    // Just the first match goes; a later pair with the same key stays and is found next.
    auto it = std::find_if(kv.begin(), kv.end(), [&](const KVData& p) { return Same(p.k, key); });
    if (it != kv.end()) kv.erase(it);
}

const KVData* SaveObjectData::TryGetPairWithValue(std::string_view key, std::string_view value) const {
    for (const KVData& pair : kv)
        if (Same(pair.k, key) && Same(pair.v, value)) return &pair;
    return nullptr;
}

void SaveObjectData::AddPairWithValue(const std::string& key, const std::string& value) {
    // Case is ignored, so adding "Cat" after "cat" under one key changes nothing.
    if (!TryGetPairWithValue(key, value)) kv.emplace_back(key, value);
}

bool SaveObjectData::RemovePairWithValue(std::string_view key, std::string_view value) {
    auto it = std::find_if(kv.begin(), kv.end(), [&](const KVData& p) { return Same(p.k, key) && Same(p.v, value); });
    if (it == kv.end()) return false;
    kv.erase(it);
    return true;
}

bool SaveObjectData::TryGetString(std::string_view key, std::string& value) const {
    const KVData* pair = TryGetPair(key);
    value = pair ? pair->v : std::string();
    return pair != nullptr;
}

bool SaveObjectData::TryGetInt(std::string_view key, std::int32_t& value) const {
    const KVData* pair = TryGetPair(key);
    if (!pair) {
        value = -1;
        return false;
    }
    std::string_view text = Trim(pair->v);
    // std::from_chars accepts a minus but no plus, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    value = 0;
    std::int32_t parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The parse must use up the whole text: "12a" stops at the letter and fails, "3000000000" is
    // out of range, and both leave value at 0.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

std::vector<std::string> SaveObjectData::GetStrings(std::string_view key) const {
    std::vector<std::string> out;
    for (const KVData& pair : kv)
        if (Same(pair.k, key)) out.push_back(pair.v);
    return out;
}

}  // namespace Tamsel::Pretend
