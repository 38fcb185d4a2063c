#pragma once
// The book catalogue: {"datas":[{"key":"Animals","icon":"https://.../icon.png","urls":[...]}]}.
// Books are listed in the order they are shown, top to bottom. A book's `urls` mix thumbnail and
// page addresses (told apart by "thumb" in the address, see ColoringLevelPersister); the n-th
// thumbnail goes with the n-th page.
#include "platform/os/JsonRecord.h"

#include <string>
#include <vector>

namespace Fernlark::Coloring {

class ColoringLevelData {
public:
    class LevelData {
    public:
        // Title shown on the book, the name of its folders on the device and the key of its page list.
        std::string key;
        // Address of the book's icon.
        std::string icon;
        // Thumbnail and page addresses, in catalogue order.
        std::vector<std::string> urls;

        static void JsonFields(Platform::JsonFieldList<LevelData>& f) {
            f.Add("key", &LevelData::key).Add("icon", &LevelData::icon).Add("urls", &LevelData::urls);
        }
    };

    std::vector<LevelData> datas;

    static void JsonFields(Platform::JsonFieldList<ColoringLevelData>& f) { f.Add("datas", &ColoringLevelData::datas); }
};

}  // namespace Fernlark::Coloring
