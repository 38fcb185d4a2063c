#pragma once
// Drives an object's element rectangle: anchored position (move), rotation and scale. The
// static helpers are shared with TargetImage, which drives the rectangle of its image the same
// way. The object is held by a handle: once it is destroyed, reads give zeros and writes do
// nothing, so a tween whose target went away runs out its time harmlessly.
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "tween/ITweenTarget.h"
#include "tween/ITweenTargetData.h"

#include <memory>

namespace Tamsel::Tween {

class TargetElementRect : public ITweenTarget<TweenMoveData>,
                          public ITweenTarget<TweenRotationData>,
                          public ITweenTarget<TweenScaleData> {
public:
    explicit TargetElementRect(Platform::SceneObject& go) : m_object(&go) {}
    static std::unique_ptr<TargetElementRect> Create(Platform::SceneObject& go);

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(const TweenMoveData& data) override;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(const TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(const TweenScaleData& data) override;

    // Anchored position [x, y].
    static void ReadMove(const Platform::ElementRect& rect, std::vector<float>& out);
    static void WriteMove(Platform::ElementRect& rect, const std::vector<float>& values);
    // [angle]: 0 to 360 about the screen normal, to the nearest whole degree (halves to even).
    static void ReadRotation(const Platform::ElementRect& rect, std::vector<float>& out);
    // A pure rotation about the screen normal; the other axes become 0.
    static void WriteRotation(Platform::ElementRect& rect, const std::vector<float>& values);
    // [x, y] scale; written with a depth scale of 0.
    static void ReadScale(const Platform::ElementRect& rect, std::vector<float>& out);
    static void WriteScale(Platform::ElementRect& rect, const std::vector<float>& values);

private:
    Platform::Handle<Platform::SceneObject> m_object;
};

}  // namespace Tamsel::Tween
