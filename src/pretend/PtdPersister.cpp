/*
 * Holds the saved state in memory and moves it to and from the data file through a serializer.
 * Init loads or creates the data, SetSceneData then selects a scene, and the object record methods
 * work on that scene only. The selection is an index, checked on each use by CurrentSceneData, and
 * without one lookups find nothing and stores are dropped.
 */
#include "pretend/PtdPersister.h"

#include "core/StringExt.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"

namespace Tamsel::Pretend {

// No scene fields: the record comes from the file.
void PtdPersister::Describe(Platform::TypeBuilder<PtdPersister>&) {}

std::string PtdPersister::GetPath() { return Platform::DataFolder::Join(FileName).value_or(std::string()); }

bool PtdPersister::Save(Serialization::IDataSerializer& serializer) {
    if (m_syncHook) m_syncHook();
    return serializer.Save(m_data, GetPath());
}

bool PtdPersister::SaveNow() { return m_serializer && Save(*m_serializer); }

void PtdPersister::Init(Serialization::IDataSerializer& serializer) {
    m_serializer = &serializer;
    if (auto loaded = serializer.Load<PtdPersisterData>(GetPath())) {
        m_data = std::move(*loaded);
        // A file from before the stores had ids, or with damaged ones: the stores keep their names.
        m_data.m_records.id = SaveKeys::Record;
        m_data.m_processedRecords.id = SaveKeys::ProcessedRecord;
    } else {
        Platform::Log::Info("ptd data doesnt exist, create new");
        m_data = PtdPersisterData();
        (void)serializer.Save(m_data, GetPath());
    }
    // An index from before the load could point at the wrong scene, so SetSceneData must be called
    // again after Init.
    m_curScene = -1;
    m_temp = SaveObjectData(SaveKeys::Temp);
}

void PtdPersister::SetSceneData(const std::string& id) {
    auto& scenes = m_data.m_sceneData;
    for (int i = static_cast<int>(scenes.size()) - 1; i >= 0; --i)
        if (StringExt::IsEqual(scenes[static_cast<std::size_t>(i)].m_sceneId, id)) {
            m_curScene = i;
            return;
        }
    // Appending can move the scene records in memory, so a pointer taken earlier from
    // CurrentSceneData must not be used after this.
    scenes.push_back(SceneData{id, {}});
    m_curScene = static_cast<int>(scenes.size()) - 1;
}

SceneData* PtdPersister::CurrentSceneData() {
    if (m_curScene < 0 || m_curScene >= static_cast<int>(m_data.m_sceneData.size())) return nullptr;
    return &m_data.m_sceneData[static_cast<std::size_t>(m_curScene)];
}

int PtdPersister::FindObjectDataExact(std::string_view id) const {
    auto* self = const_cast<PtdPersister*>(this);
    const SceneData* scene = self->CurrentSceneData();
    if (!scene) return -1;
    for (std::size_t i = 0; i < scene->m_saveables.size(); ++i)
        if (scene->m_saveables[i].id == id) return static_cast<int>(i);
    return -1;
}

int PtdPersister::FindObjectDataMatch(std::string_view id, const std::vector<bool>& taken) const {
    auto* self = const_cast<PtdPersister*>(this);
    const SceneData* scene = self->CurrentSceneData();
    if (!scene) return -1;
    for (std::size_t i = 0; i < scene->m_saveables.size(); ++i) {
        // The list of taken flags may be shorter than the records; those past its end count as
        // free. GetObjectData relies on this when it passes an empty list.
        if (i < taken.size() && taken[i]) continue;
        if (StringExt::IsEqual(scene->m_saveables[i].id, id)) return static_cast<int>(i);
    }
    return -1;
}

// The result points into the scene's record list, so it holds only until records are added or
// cleared or a scene is appended.
const SaveObjectData* PtdPersister::GetObjectData(std::string_view id) const {
    int index = FindObjectDataExact(id);
    if (index < 0) index = FindObjectDataMatch(id, {});
    if (index < 0) return nullptr;
    return &m_data.m_sceneData[static_cast<std::size_t>(m_curScene)].m_saveables[static_cast<std::size_t>(index)];
}

void PtdPersister::ClearSaveables() {
    if (SceneData* scene = CurrentSceneData()) scene->m_saveables.clear();
}

// Appends without looking for an equal id. Storing the same objects again needs ClearSaveables
// first, otherwise the exact lookup keeps returning the older record.
void PtdPersister::SetObjectData(SaveObjectData data) {
    if (SceneData* scene = CurrentSceneData()) scene->m_saveables.push_back(std::move(data));
}

}  // namespace Tamsel::Pretend
