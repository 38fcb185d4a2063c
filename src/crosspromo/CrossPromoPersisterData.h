#pragma once
// A promotion catalogue, as downloaded and as stored ("crosspromo.txt"):
//   {"banners":[{"img":"https://.../a.png","url":"https://play.google.com/..."}],"popups":[...]}
// A missing list reads as empty.
#include "platform/os/JsonRecord.h"

#include <string>
#include <vector>

namespace CrossPromo {

struct CrossPromoPersisterData {
    struct IconData {
        std::string img;   // web address of the picture
        std::string url;   // the store page opened when the picture is tapped

        static void JsonFields(Platform::JsonFieldList<IconData>& f) {
            f.Add("img", &IconData::img).Add("url", &IconData::url);
        }
        bool operator==(const IconData&) const = default;
    };

    std::vector<IconData> banners;
    std::vector<IconData> popups;

    void ResetData() {
        banners.clear();
        popups.clear();
    }

    static void JsonFields(Platform::JsonFieldList<CrossPromoPersisterData>& f) {
        f.Add("banners", &CrossPromoPersisterData::banners).Add("popups", &CrossPromoPersisterData::popups);
    }
};

}  // namespace CrossPromo
