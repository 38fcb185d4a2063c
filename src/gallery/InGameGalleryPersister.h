#pragma once
// Keeps the gallery list in "ingamegallery.txt" in the data folder. Unlike the other persisters
// it writes its file itself, whenever the list changes (a capture, a close of the gallery); the
// app-wide save leaves it alone.
//
// Init loads the list (a missing or unreadable file: "in game gallery data doesnt exist, create
// new", an empty list written at once). Entries that could reach outside the gallery folder or
// are not PNG files (anything but a plain "name.png"), and repeated names (letter case ignored),
// are dropped with a log line; they are never read or deleted.
#include "core/IDataSerializer.h"
#include "core/IPersister.h"
#include "gallery/InGameGalleryPersisterData.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <string>
#include <vector>

namespace Tamsel::InGameGallery {

class InGameGalleryPersister : public Platform::Component,
                               public Serialization::IPersister<InGameGalleryPersisterData> {
    FERN_COMPONENT(InGameGalleryPersister)
public:
    static constexpr const char* filename = "ingamegallery.txt";
    // The data folder joined with "ingamegallery.txt".
    static std::string GetPath();
    // A name the gallery may use as a file in its folder: one plain component ending in ".png".
    static bool IsGalleryFileName(std::string_view name);

    void Init(Serialization::IDataSerializer& serializer) override;
    bool Save(Serialization::IDataSerializer& serializer) override;
    void Reset(Serialization::IDataSerializer& serializer) override;
    void StartPersister(Serialization::GamePersisters& persisters) override;

    // Writes the list now; false (logged) when the file could not be written.
    bool Save();
    // Appends a record and writes the list.
    bool AddFile(std::string name, Platform::Vec2 pos);
    // The list itself: the gallery screen edits it in place.
    std::vector<GalleryImageData>& AllImages() { return m_data.m_galleryImageData; }
    bool Contains(std::string_view name) const;

    bool SaveToPictures() const { return m_data.m_saveToPictures; }
    void SetSaveToPictures(bool save);

    const InGameGalleryPersisterData& Data() const { return m_data; }

private:
    void DropBadEntries();

    InGameGalleryPersisterData m_data;
    Serialization::IDataSerializer* m_dataSerializer = nullptr;
};

}  // namespace Tamsel::InGameGallery
