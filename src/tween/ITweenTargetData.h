#pragma once
// The values a tween drives on one element, in the order the value kind defines, and the index
// of the segment being played. The subclasses only name the value kind; adapters implement
// ITweenTarget<Kind> for the kinds they can show.
#include <cstdint>
#include <vector>

namespace Tamsel::Tween {

class ITweenTargetData {
public:
    virtual ~ITweenTargetData() = default;

    std::vector<float> TargetData;   // the values to apply, or just read
    std::int32_t CurIdx = 0;         // segment being played
};

// Anchored position: x, y.
class TweenMoveData : public ITweenTargetData {
public:
    static constexpr int kSize = 2;
    static constexpr const char* kKind = "move";
};
// Angle about the screen normal, degrees.
class TweenRotationData : public ITweenTargetData {
public:
    static constexpr int kSize = 1;
    static constexpr const char* kKind = "rotation";
};
// Scale: x, y.
class TweenScaleData : public ITweenTargetData {
public:
    static constexpr int kSize = 2;
    static constexpr const char* kKind = "scale";
};
// Alpha.
class TweenFadeData : public ITweenTargetData {
public:
    static constexpr int kSize = 1;
    static constexpr const char* kKind = "fade";
};
// Colour: r, g, b, a.
class TweenColorData : public ITweenTargetData {
public:
    static constexpr int kSize = 4;
    static constexpr const char* kKind = "color";
};
// A number shown on a label.
class TweenNumberData : public ITweenTargetData {
public:
    static constexpr int kSize = 1;
    static constexpr const char* kKind = "number";
};
// Frame animation: the segment index picks the frame; the value itself is unused.
class TweenAnimData : public ITweenTargetData {
public:
    static constexpr int kSize = 1;
    static constexpr const char* kKind = "frame animation";
};

}  // namespace Tamsel::Tween
