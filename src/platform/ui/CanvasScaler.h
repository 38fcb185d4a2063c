#pragma once
// How a root canvas turns screen pixels into layout units.
//  - ConstantPixelSize: factor = `scaleFactor`.
//  - ScaleWithScreenSize, against `referenceResolution`, by `screenMatchMode`:
//      MatchWidthOrHeight: 2^lerp(log2(W / refW), log2(H / refH), `matchWidthOrHeight`)
//      Expand: min(W / refW, H / refH)   (the whole reference layout stays visible)
//      Shrink: max(W / refW, H / refH)   (the reference layout fills the screen)
// The mode can change at run time; the next layout (before the next dispatch or draw) uses it.
#include "platform/os/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/NamedEnumCodec.h"

namespace Platform {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

template <>
struct EnumNames<ScaleMode> {
    static constexpr const char* names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};
template <>
struct FieldCodec<ScaleMode> : NamedEnumCodec<ScaleMode> {};
template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr const char* names[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
};
template <>
struct FieldCodec<ScreenMatchMode> : NamedEnumCodec<ScreenMatchMode> {};

class CanvasScaler : public Component {
    FERN_COMPONENT(CanvasScaler)
public:
    ScaleMode UiScaleMode() const { return m_uiScaleMode; }
    void SetUiScaleMode(ScaleMode m) { m_uiScaleMode = m; }
    Vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 r) { m_referenceResolution = r; }
    ScreenMatchMode MatchMode() const { return m_screenMatchMode; }
    void SetMatchMode(ScreenMatchMode m) { m_screenMatchMode = m; }
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { m_matchWidthOrHeight = m; }
    float ConstantScaleFactor() const { return m_scaleFactor; }
    void SetConstantScaleFactor(float f) { m_scaleFactor = f; }

    // Screen pixels per layout unit for a screen of `screenPixels`.
    float ScaleFactorFor(Vec2 screenPixels) const;
    static float ComputeScaleFactor(Vec2 screenPixels, Vec2 reference, ScreenMatchMode mode, float match);

private:
    ScaleMode m_uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 m_referenceResolution{1080, 1920};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.5f;
    float m_scaleFactor = 1.0f;
};

}  // namespace Platform
