#include "core/ImageData.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"  // completes the types the field codecs use

namespace Tamsel {

void ImageData::Describe(Platform::RecordBuilder<ImageData>& r) {
    r.Field("m_spriteName", &ImageData::m_spriteName);
    r.Field("m_pos", &ImageData::m_pos);
    r.Field("m_size", &ImageData::m_size);
    r.Field("m_rotation", &ImageData::m_rotation);
}

}  // namespace Tamsel
