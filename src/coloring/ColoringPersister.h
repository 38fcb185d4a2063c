#pragma once
// Keeps the colouring settings (GameData) in "coloring.txt" in the data folder. A missing file
// (first start) gives a fresh record of version 1 that is written at once; a file that does not
// parse is set aside by the serializer and treated the same way. Save writes the record; Reset
// replaces it by a fresh one and writes it. Setters change the record in memory only, except
// SetIsFirstTime, ResetSelectedLevel and SaveNow, which write the file at once.
#include "coloring/GameData.h"
#include "core/IDataSerializer.h"
#include "core/IPersister.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Fernlark::Coloring {

class ColoringPersister : public Platform::Component, public Tamsel::Serialization::IPersister<GameData> {
    FERN_COMPONENT(ColoringPersister)
public:
    static constexpr std::int32_t m_version = 1;
    // The data folder joined with "coloring.txt".
    static std::string GetPath();

    bool Save(Tamsel::Serialization::IDataSerializer& serializer) override;
    void Reset(Tamsel::Serialization::IDataSerializer& serializer) override;
    void Init(Tamsel::Serialization::IDataSerializer& serializer) override;
    void StartPersister(Tamsel::Serialization::GamePersisters& persisters) override;

    float SoundVolume() const { return m_data.Sfx; }
    void SetSoundVolume(float volume) { m_data.Sfx = volume; }
    float BGMVolume() const { return m_data.Bgm; }
    void SetBGMVolume(float volume) { m_data.Bgm = volume; }

    int GetIsFirstTime(const std::string& fileName) const { return m_data.GetIsFirstTime(fileName); }
    void SetIsFirstTime(const std::string& fileName);
    // Adds the name unless an equal one is there; does not save.
    void RecordSelectedLevel(const std::string& fileName);
    int GetTotalSelectedLevel() const { return static_cast<int>(m_data.SelectedLevels.size()); }
    void ResetSelectedLevel();
    // Writes the record now (false when there is no serializer yet or the write failed).
    bool SaveNow();

    // Set by the colouring page just before it loads the sticker scene; never stored.
    bool IsToStickerScene() const { return m_isToStickerScene; }
    void SetIsToStickerScene(bool value) { m_isToStickerScene = value; }

    const GameData& Data() const { return m_data; }

private:
    GameData m_data{m_version};
    Tamsel::Serialization::IDataSerializer* m_dataSerializer = nullptr;
    bool m_isToStickerScene = false;
};

}  // namespace Fernlark::Coloring
