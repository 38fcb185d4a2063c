#pragma once
// Text comparisons used by id matching.
#include "core/ComparisonType.h"

#include <string_view>

namespace Tamsel {

class StringExt {
public:
    // Same length and equal ignoring case. Case folding covers ASCII letters only; other bytes
    // (UTF-8 sequences) must match exactly.
    static bool IsEqual(std::string_view lhs, std::string_view rhs);
    // Match: IsEqual; Contain: lhs contains rhs exactly; StartsWith / EndsWith: exact prefix or
    // suffix; NotEqual: !IsEqual; any other value: false.
    static bool Matches(std::string_view lhs, std::string_view rhs, ComparisonType type);
};

}  // namespace Tamsel
