/*
 * Moves values between the float vectors that tweens carry and an element rectangle. Each
 * GetTargetData and SetTargetData resolves the object handle anew, then passes the rectangle and
 * the vector to a static Read or Write helper. The reads go through ElementRectExt, while the
 * writers for move and scale change the rectangle directly.
 */
#include "tween/TargetElementRect.h"

#include "core/ElementRectExt.h"

namespace Tamsel::Tween {

std::unique_ptr<TargetElementRect> TargetElementRect::Create(Platform::SceneObject& go) {
    return std::make_unique<TargetElementRect>(go);
}

void TargetElementRect::ReadMove(const Platform::ElementRect& rect, std::vector<float>& out) {
    const Platform::Vec2 p = ElementRectExt::Pos(rect);
    out = {p.x, p.y};
}

void TargetElementRect::WriteMove(Platform::ElementRect& rect, const std::vector<float>& values) {
    // Starting from the current position keeps a component that has no value: {5} written over (2,
    // 3) gives (5, 3).
    Platform::Vec2 p = rect.AnchoredPosition();
    if (values.size() > 0) p.x = values[0];
    if (values.size() > 1) p.y = values[1];
    rect.SetAnchoredPosition(p);
}

void TargetElementRect::ReadRotation(const Platform::ElementRect& rect, std::vector<float>& out) {
    out = {ElementRectExt::Rotation(rect)};
}

void TargetElementRect::WriteRotation(Platform::ElementRect& rect, const std::vector<float>& values) {
    // No angle means no write, so the present rotation stays instead of being reset to 0.
    if (values.empty()) return;
    ElementRectExt::SetRotation(rect, 0.0f, 0.0f, values[0]);
}

void TargetElementRect::ReadScale(const Platform::ElementRect& rect, std::vector<float>& out) {
    const Platform::Vec2 s = ElementRectExt::Scale(rect);
    out = {s.x, s.y};
}

void TargetElementRect::WriteScale(Platform::ElementRect& rect, const std::vector<float>& values) {
    // The setter takes all three components, so the current scale is read first; x or y survives
    // when the vector is too short to replace it.
    Platform::Vec3 s = rect.LocalScale();
    if (values.size() > 0) s.x = values[0];
    if (values.size() > 1) s.y = values[1];
    s.z = 0.0f;
    rect.SetLocalScale(s);
}

TweenMoveData& TargetElementRect::GetTargetData(TweenMoveData& data) {
    // A gone object still fills the vector, with kSize zeros, so no values from an earlier read
    // remain in it.
    if (auto* o = m_object.Get()) ReadMove(o->Rect(), data.TargetData);
    else data.TargetData.assign(TweenMoveData::kSize, 0.0f);
    return data;
}

void TargetElementRect::SetTargetData(const TweenMoveData& data) {
    if (auto* o = m_object.Get()) WriteMove(o->Rect(), data.TargetData);
}

TweenRotationData& TargetElementRect::GetTargetData(TweenRotationData& data) {
    if (auto* o = m_object.Get()) ReadRotation(o->Rect(), data.TargetData);
    else data.TargetData.assign(TweenRotationData::kSize, 0.0f);
    return data;
}

void TargetElementRect::SetTargetData(const TweenRotationData& data) {
    if (auto* o = m_object.Get()) WriteRotation(o->Rect(), data.TargetData);
}

TweenScaleData& TargetElementRect::GetTargetData(TweenScaleData& data) {
    if (auto* o = m_object.Get()) ReadScale(o->Rect(), data.TargetData);
    else data.TargetData.assign(TweenScaleData::kSize, 0.0f);
    return data;
}

void TargetElementRect::SetTargetData(const TweenScaleData& data) {
    if (auto* o = m_object.Get()) WriteScale(o->Rect(), data.TargetData);
}

}  // namespace Tamsel::Tween
