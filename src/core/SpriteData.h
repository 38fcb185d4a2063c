/*
 * Pairs an id with a shared sprite, which stays alive while a record holds it; a default-built
 * record has a null sprite.
 */
#pragma once
// A picture with an id.
#include "platform/media/Sprite.h"
#include "platform/scene/TypeInfo.h"

#include <memory>
#include <string>

namespace Tamsel {

struct SpriteData {
    FERN_RECORD(SpriteData)

    std::string m_id;
    std::shared_ptr<Platform::Sprite> m_sprite;

    SpriteData() = default;
    SpriteData(std::string id, std::shared_ptr<Platform::Sprite> sprite) : m_id(std::move(id)), m_sprite(std::move(sprite)) {}
};

}  // namespace Tamsel
