#pragma once
// Drives an object's image element: the rectangle of the image (move, rotation, scale, as
// TargetElementRect does), its colour's alpha (fade) and its colour (channels r, g, b, a as far
// as the values go; the rest kept). Held by a handle: once the image is gone, reads give zeros
// and writes do nothing.
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "tween/ITweenTarget.h"
#include "tween/ITweenTargetData.h"

#include <memory>

namespace Tamsel::Tween {

class TargetImage : public ITweenTarget<TweenMoveData>,
                    public ITweenTarget<TweenRotationData>,
                    public ITweenTarget<TweenScaleData>,
                    public ITweenTarget<TweenFadeData>,
                    public ITweenTarget<TweenColorData> {
public:
    explicit TargetImage(Platform::Image& image) : m_image(&image) {}
    // Null (and an error logged) when the object has no image.
    static std::unique_ptr<TargetImage> Create(Platform::SceneObject& go);

    TweenMoveData& GetTargetData(TweenMoveData& data) override;
    void SetTargetData(const TweenMoveData& data) override;
    TweenRotationData& GetTargetData(TweenRotationData& data) override;
    void SetTargetData(const TweenRotationData& data) override;
    TweenScaleData& GetTargetData(TweenScaleData& data) override;
    void SetTargetData(const TweenScaleData& data) override;
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(const TweenFadeData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(const TweenColorData& data) override;

private:
    Platform::Handle<Platform::Image> m_image;
};

}  // namespace Tamsel::Tween
