#pragma once
// The colouring game's stored settings, "coloring.txt":
//   {"Ver":1,"Bgm":1.0,"Sfx":1.0,"IsFirstTime":[],"SelectedLevels":[]}
// A list that an older file lacks reads as an empty list.
#include "platform/os/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fernlark::Coloring {

struct GameData {
    // Format version; never compared.
    std::int32_t Ver = 1;
    // Music volume applied at start.
    float Bgm = 1.0f;
    // Sound-effect volume applied at start.
    float Sfx = 1.0f;
    // Page file names whose first completion has been celebrated.
    std::vector<std::string> IsFirstTime;
    // Distinct page file names recorded since the rate prompt was last shown.
    std::vector<std::string> SelectedLevels;

    GameData() = default;
    explicit GameData(std::int32_t version) : Ver(version) {}

    // Appends the name (no duplicate test).
    void AddIsFirstTime(const std::string& fileName) { IsFirstTime.push_back(fileName); }
    // The name's index in IsFirstTime, or -1.
    int GetIsFirstTime(const std::string& fileName) const;

    static void JsonFields(Platform::JsonFieldList<GameData>& f) {
        f.Add("Ver", &GameData::Ver)
            .Add("Bgm", &GameData::Bgm)
            .Add("Sfx", &GameData::Sfx)
            .Add("IsFirstTime", &GameData::IsFirstTime)
            .Add("SelectedLevels", &GameData::SelectedLevels);
    }
};

}  // namespace Fernlark::Coloring
