/*
 * Searches the list from the front, so a duplicated name yields its first index.
 */
#include "coloring/GameData.h"

namespace Fernlark::Coloring {

int GameData::GetIsFirstTime(const std::string& fileName) const {
    for (std::size_t i = 0; i < IsFirstTime.size(); ++i)
        if (IsFirstTime[i] == fileName) return static_cast<int>(i);
    return -1;
}

}  // namespace Fernlark::Coloring
