/*
 * Lets one image be the target of five kinds of tween, each with its own pair of overloads picked
 * by the data type. Move, rotation and scale hand the image's rectangle to the static helpers of
 * TargetElementRect; fade and colour work on the image itself. A colour with four values also
 * writes alpha, so when it runs alongside a fade the later write decides the opacity.
 */
#include "tween/TargetImage.h"

#include "core/ImageElementExt.h"
#include "platform/os/Log.h"
#include "tween/TargetElementRect.h"

namespace Tamsel::Tween {

std::unique_ptr<TargetImage> TargetImage::Create(Platform::SceneObject& go) {
    auto* image = go.GetComponent<Platform::Image>();
    if (!image) {
        // Unlike a missing CanvasGroup, a missing image is not added, so callers must check the
        // result for null before using it.
        Platform::Log::Error("tween: " + go.Path() + " has no Image to animate");
        return nullptr;
    }
    return std::make_unique<TargetImage>(*image);
}

TweenMoveData& TargetImage::GetTargetData(TweenMoveData& data) {
    if (auto* image = m_image.Get()) TargetElementRect::ReadMove(image->Rect(), data.TargetData);
    else data.TargetData.assign(TweenMoveData::kSize, 0.0f);
    return data;
}

void TargetImage::SetTargetData(const TweenMoveData& data) {
    if (auto* image = m_image.Get()) TargetElementRect::WriteMove(image->Rect(), data.TargetData);
}

TweenRotationData& TargetImage::GetTargetData(TweenRotationData& data) {
    if (auto* image = m_image.Get()) TargetElementRect::ReadRotation(image->Rect(), data.TargetData);
    else data.TargetData.assign(TweenRotationData::kSize, 0.0f);
    return data;
}

void TargetImage::SetTargetData(const TweenRotationData& data) {
    if (auto* image = m_image.Get()) TargetElementRect::WriteRotation(image->Rect(), data.TargetData);
}

TweenScaleData& TargetImage::GetTargetData(TweenScaleData& data) {
    if (auto* image = m_image.Get()) TargetElementRect::ReadScale(image->Rect(), data.TargetData);
    else data.TargetData.assign(TweenScaleData::kSize, 0.0f);
    return data;
}

void TargetImage::SetTargetData(const TweenScaleData& data) {
    if (auto* image = m_image.Get()) TargetElementRect::WriteScale(image->Rect(), data.TargetData);
}

TweenFadeData& TargetImage::GetTargetData(TweenFadeData& data) {
    if (auto* image = m_image.Get()) data.TargetData = {image->Alpha()};
    else data.TargetData.assign(TweenFadeData::kSize, 0.0f);
    return data;
}

void TargetImage::SetTargetData(const TweenFadeData& data) {
    auto* image = m_image.Get();
    // The empty check comes before the index, so a fade without a value leaves the alpha as it is.
    if (image && !data.TargetData.empty()) image->SetAlpha(data.TargetData[0]);
}

TweenColorData& TargetImage::GetTargetData(TweenColorData& data) {
    if (auto* image = m_image.Get()) {
        const Platform::Color c = image->GetColor();
        // The position in the vector is all that identifies a channel, so this order must match
        // the one the colour write uses.
        data.TargetData = {c.r, c.g, c.b, c.a};
    } else {
        data.TargetData.assign(TweenColorData::kSize, 0.0f);
    }
    return data;
}

void TargetImage::SetTargetData(const TweenColorData& data) {
    // The whole vector is passed on without a size check here, since a shorter one changes just
    // its leading channels.
    if (auto* image = m_image.Get()) ImageElementExt::SetColor(*image, data.TargetData);
}

}  // namespace Tamsel::Tween
