#pragma once
// One picture of the gallery list: its file name inside the gallery folder and where it sits in
// its slot on the gallery screen (given by the component that asked for the capture).
#include "platform/os/JsonRecord.h"

#include <string>

namespace Tamsel::InGameGallery {

struct GalleryImageData {
    std::string m_fileName;
    Platform::Vec2 m_thumbPos;

    static void JsonFields(Platform::JsonFieldList<GalleryImageData>& f) {
        f.Add("m_fileName", &GalleryImageData::m_fileName).Add("m_thumbPos", &GalleryImageData::m_thumbPos);
    }
};

}  // namespace Tamsel::InGameGallery
