#pragma once
// Keeps the pretend-play scenes' state in "ptddata.txt" in the data folder: a record per scene,
// the scene-independent record store "rec", the processed-record store "processed_rec", and a
// temporary store "temporary" that lives until the app ends and is never written.
//
// A missing file gives a fresh record that is written at once ("ptd data doesnt exist, create
// new"); a file that does not parse is set aside by the serializer and treated the same way.
//
// The running scene's game controller may register a sync hook: every Save (from SaveAll,
// whoever calls it) first lets it copy the live records of its objects into the scene record,
// so what components wrote into a loaded object's record is never lost.
#include "core/IDataSerializer.h"
#include "core/IPersister.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "pretend/PtdPersisterData.h"

#include <functional>
#include <string>
#include <string_view>

namespace Tamsel::Pretend {

class PtdPersister : public Platform::Component, public Serialization::IPersister<PtdPersisterData> {
    FERN_COMPONENT(PtdPersister)
public:
    static constexpr const char* FileName = "ptddata.txt";
    // The data folder joined with "ptddata.txt".
    static std::string GetPath();

    bool Save(Serialization::IDataSerializer& serializer) override;
    void Reset(Serialization::IDataSerializer&) override {}
    void Init(Serialization::IDataSerializer& serializer) override;
    void StartPersister(Serialization::GamePersisters&) override {}

    // The current scene record: the last one of that id (Match rule), or a new one appended.
    void SetSceneData(const std::string& id);
    SceneData* CurrentSceneData();
    // The first record of the current scene with exactly this id, else the first one equal to it
    // under the Match rule; nullptr when none or no current scene.
    const SaveObjectData* GetObjectData(std::string_view id) const;
    // Index forms used by the game controller: exact match only, or the Match rule among the
    // records not taken yet. -1 when none.
    int FindObjectDataExact(std::string_view id) const;
    int FindObjectDataMatch(std::string_view id, const std::vector<bool>& taken) const;
    void ClearSaveables();
    void SetObjectData(SaveObjectData data);

    SaveObjectData& GetRecord() { return m_data.m_records; }
    SaveObjectData& GetProcessedRecord() { return m_data.m_processedRecords; }
    SaveObjectData& GetTemp() { return m_temp; }

    using SyncHook = std::function<void()>;
    void SetSyncHook(SyncHook hook) { m_syncHook = std::move(hook); }
    // Writes the file now (false when there is no serializer yet or the write failed).
    bool SaveNow();

    const PtdPersisterData& Data() const { return m_data; }

private:
    PtdPersisterData m_data;
    int m_curScene = -1;   // index into m_data.m_sceneData
    SaveObjectData m_temp{SaveKeys::Temp};
    SyncHook m_syncHook;
    Serialization::IDataSerializer* m_serializer = nullptr;
};

}  // namespace Tamsel::Pretend
