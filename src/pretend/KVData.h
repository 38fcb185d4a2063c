#pragma once
// One saved pair: a key and its text value. Numbers are the decimal text of 32-bit integers,
// flags "1" or "0".
#include "platform/os/JsonRecord.h"

#include <cstdint>
#include <string>

namespace Tamsel::Pretend {

struct KVData {
    KVData() = default;
    explicit KVData(std::string key) : k(std::move(key)) {}
    KVData(std::string key, std::string val) : k(std::move(key)), v(std::move(val)) {}
    KVData(std::string key, std::int32_t val) : k(std::move(key)), v(std::to_string(val)) {}
    void Add(std::int32_t val) { v = std::to_string(val); }
    void Add(std::string val) { v = std::move(val); }

    std::string k;
    std::string v;

    static void JsonFields(Platform::JsonFieldList<KVData>& f) { f.Add("k", &KVData::k).Add("v", &KVData::v); }
};

}  // namespace Tamsel::Pretend
