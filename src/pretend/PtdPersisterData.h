#pragma once
// What "ptddata.txt" holds: one record per scene id that has ever started (in order of first
// start), and the two scene-independent record stores. The first three fields are kept in the
// file for the stores that read it; they are always written with their defaults.
#include "pretend/SaveKeys.h"
#include "pretend/SaveObjectData.h"

#include <string>
#include <vector>

namespace Tamsel::Pretend {

struct SceneData {
    std::string m_sceneId;
    std::vector<SaveObjectData> m_saveables;

    static void JsonFields(Platform::JsonFieldList<SceneData>& f) {
        f.Add("m_sceneId", &SceneData::m_sceneId).Add("m_saveables", &SceneData::m_saveables);
    }
};

struct PtdPersisterData {
    bool m_stopRateGame = false;
    float m_soundVolume = 1.0f;
    float m_bgmVolume = 1.0f;
    std::vector<SceneData> m_sceneData;
    SaveObjectData m_records{SaveKeys::Record};
    SaveObjectData m_processedRecords{SaveKeys::ProcessedRecord};

    static void JsonFields(Platform::JsonFieldList<PtdPersisterData>& f) {
        f.Add("m_stopRateGame", &PtdPersisterData::m_stopRateGame)
            .Add("m_soundVolume", &PtdPersisterData::m_soundVolume)
            .Add("m_bgmVolume", &PtdPersisterData::m_bgmVolume)
            .Add("m_sceneData", &PtdPersisterData::m_sceneData)
            .Add("m_records", &PtdPersisterData::m_records)
            .Add("m_processedRecords", &PtdPersisterData::m_processedRecords);
    }
};

}  // namespace Tamsel::Pretend
