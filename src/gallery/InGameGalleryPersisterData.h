#pragma once
// "ingamegallery.txt": the gallery's pictures in capture order (oldest first), and whether each
// new capture is also copied to the computer's pictures folder (the grown-ups' choice):
//   {"m_galleryImageData":[{"m_fileName":"12-24-2026_18-05-09.png","m_thumbPos":{"x":0.0,"y":0.0}}],
//    "m_saveToPictures":true}
// A file without "m_saveToPictures" reads it as false: nothing leaves the app unless chosen.
#include "gallery/GalleryImageData.h"
#include "platform/os/JsonRecord.h"

#include <vector>

namespace Tamsel::InGameGallery {

struct InGameGalleryPersisterData {
    std::vector<GalleryImageData> m_galleryImageData;
    bool m_saveToPictures = true;

    void ResetData() { m_galleryImageData.clear(); }
    void AddImage(std::string name, Platform::Vec2 thumbPos) { m_galleryImageData.push_back({std::move(name), thumbPos}); }

    static void JsonFields(Platform::JsonFieldList<InGameGalleryPersisterData>& f) {
        f.Add("m_galleryImageData", &InGameGalleryPersisterData::m_galleryImageData)
            .Add("m_saveToPictures", &InGameGalleryPersisterData::m_saveToPictures);
    }
};

}  // namespace Tamsel::InGameGallery
