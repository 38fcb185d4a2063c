/*
 * Holds the gallery list in memory and writes it through the serializer that Init was given. Init
 * loads and filters the list, after which AddFile and SetSaveToPictures change the data and save
 * at once. Callers that edit the list through AllImages must call Save() themselves. The Save that
 * takes a serializer reports success without writing, so only the one without arguments reaches
 * the file.
 */
#include "gallery/InGameGalleryPersister.h"

#include "core/DesktopScreenshotPlugin.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"

#include <algorithm>
#include <cctype>

namespace Tamsel::InGameGallery {

namespace {
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void InGameGalleryPersister::Describe(Platform::TypeBuilder<InGameGalleryPersister>&) {}

std::string InGameGalleryPersister::GetPath() { return Platform::DataFolder::Join(filename).value_or(std::string()); }

// DropBadEntries and the manager's DeleteFile share this test, so a name kept in the list is also
// one that can be deleted.
bool InGameGalleryPersister::IsGalleryFileName(std::string_view name) {
    return Native::DesktopScreenshotPlugin::IsPlainPngName(name);
}

void InGameGalleryPersister::Init(Serialization::IDataSerializer& serializer) {
    m_dataSerializer = &serializer;
    if (auto loaded = serializer.Load<InGameGalleryPersisterData>(GetPath())) {
        m_data = std::move(*loaded);
        DropBadEntries();
        return;
    }
    Platform::Log::Info("in game gallery data doesnt exist, create new");
    m_data = InGameGalleryPersisterData{};
    (void)Save();
}

// Keeps the order and the first of each repeated name: "a.png", "b.png", "A.PNG" becomes "a.png",
// "b.png". The cleaned list is not written back here.
void InGameGalleryPersister::DropBadEntries() {
    std::vector<GalleryImageData> kept;
    kept.reserve(m_data.m_galleryImageData.size());
    for (GalleryImageData& entry : m_data.m_galleryImageData) {
        if (!IsGalleryFileName(entry.m_fileName)) {
            Platform::Log::Warning("gallery : the list entry \"" + entry.m_fileName +
                                   "\" is not a picture file of the gallery folder; it is dropped");
            continue;
        }
        const bool repeated = std::any_of(kept.begin(), kept.end(), [&](const GalleryImageData& k) {
            return SameNameIgnoringCase(k.m_fileName, entry.m_fileName);
        });
        if (repeated) {
            Platform::Log::Warning("gallery : the list names \"" + entry.m_fileName + "\" twice; the repeat is dropped");
            continue;
        }
        kept.push_back(std::move(entry));
    }
    m_data.m_galleryImageData = std::move(kept);
}

bool InGameGalleryPersister::Save(Serialization::IDataSerializer&) { return true; }

void InGameGalleryPersister::Reset(Serialization::IDataSerializer&) {}

void InGameGalleryPersister::StartPersister(Serialization::GamePersisters&) {}

bool InGameGalleryPersister::Save() {
    // False before Init; a record added that early would stay in memory only.
    if (!m_dataSerializer) return false;
    return m_dataSerializer->Save(m_data, GetPath());
}

bool InGameGalleryPersister::AddFile(std::string name, Platform::Vec2 pos) {
    m_data.AddImage(std::move(name), pos);
    return Save();
}

bool InGameGalleryPersister::Contains(std::string_view name) const {
    return std::any_of(m_data.m_galleryImageData.begin(), m_data.m_galleryImageData.end(),
                       [&](const GalleryImageData& d) { return SameNameIgnoringCase(d.m_fileName, name); });
}

void InGameGalleryPersister::SetSaveToPictures(bool save) {
    // The choice holds for this run even if the write below fails.
    m_data.m_saveToPictures = save;
    (void)Save();
}

}  // namespace Tamsel::InGameGallery
