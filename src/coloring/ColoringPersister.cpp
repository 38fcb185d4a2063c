/*
 * Holds the settings record in memory and writes it as a whole through a serializer. Init must run
 * before the setters that save, since it stores the serializer pointer SaveNow uses; without it
 * SaveNow returns false and the change stays in memory.
 */
#include "coloring/ColoringPersister.h"

#include "coloring/Constants.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"

#include <algorithm>

namespace Fernlark::Coloring {

// No scene fields: the record comes from the file.
void ColoringPersister::Describe(Platform::TypeBuilder<ColoringPersister>&) {}

std::string ColoringPersister::GetPath() {
    return Platform::DataFolder::Join(Constants::FilenameDataGame).value_or(std::string());
}

bool ColoringPersister::Save(Tamsel::Serialization::IDataSerializer& serializer) {
    return serializer.Save(m_data, GetPath());
}

void ColoringPersister::Reset(Tamsel::Serialization::IDataSerializer& serializer) {
    m_data = GameData(m_version);
    (void)serializer.Save(m_data, GetPath());
}

void ColoringPersister::Init(Tamsel::Serialization::IDataSerializer& serializer) {
    m_dataSerializer = &serializer;
    if (auto loaded = serializer.Load<GameData>(GetPath())) {
        m_data = std::move(*loaded);
        return;
    }
    Platform::Log::Info("data doesnt exist, create new");
    Reset(serializer);
}

void ColoringPersister::StartPersister(Tamsel::Serialization::GamePersisters&) {}

void ColoringPersister::SetIsFirstTime(const std::string& fileName) {
    m_data.AddIsFirstTime(fileName);
    (void)SaveNow();
}

// A linear search keeps names unique and in order of first use: recording a, b, a leaves a, b, so
// GetTotalSelectedLevel gives 2. The list reaches the file at the next save of any kind.
void ColoringPersister::RecordSelectedLevel(const std::string& fileName) {
    auto& levels = m_data.SelectedLevels;
    if (std::find(levels.begin(), levels.end(), fileName) == levels.end()) levels.push_back(fileName);
}

void ColoringPersister::ResetSelectedLevel() {
    m_data.SelectedLevels.clear();
    (void)SaveNow();
}

bool ColoringPersister::SaveNow() { return m_dataSerializer && Save(*m_dataSerializer); }

}  // namespace Fernlark::Coloring
