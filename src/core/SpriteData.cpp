#include "core/SpriteData.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"  // completes the types the field codecs use

namespace Tamsel {

void SpriteData::Describe(Platform::RecordBuilder<SpriteData>& r) {
    r.Field("m_id", &SpriteData::m_id);
    r.Field("m_sprite", &SpriteData::m_sprite);
}

}  // namespace Tamsel
