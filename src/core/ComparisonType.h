#pragma once

namespace Tamsel {

// How StringExt::Matches compares two texts. Stored in scene data as its number.
enum class ComparisonType { Match = 0, Contain = 1, StartsWith = 2, EndsWith = 3, NotEqual = 4 };

}  // namespace Tamsel
