#pragma once
// How to place a named picture: its name, anchored position, size and rotation (degrees).
#include "platform/os/Types.h"
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Tamsel {

struct ImageData {
    FERN_RECORD(ImageData)

    std::string m_spriteName;
    Platform::Vec2 m_pos;
    Platform::Vec2 m_size;
    float m_rotation = 0.0f;

    ImageData() = default;
    ImageData(std::string spriteName, Platform::Vec2 pos, Platform::Vec2 size, float rot)
        : m_spriteName(std::move(spriteName)), m_pos(pos), m_size(size), m_rotation(rot) {}
    // Another picture at the other's place.
    ImageData(std::string spriteName, const ImageData& other)
        : m_spriteName(std::move(spriteName)), m_pos(other.m_pos), m_size(other.m_size), m_rotation(other.m_rotation) {}
};

}  // namespace Tamsel
