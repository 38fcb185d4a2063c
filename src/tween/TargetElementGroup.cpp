/*
 * Connects fade tweens to a canvas group: Create finds or adds the group, then the tween reads and
 * writes its alpha through a one-value vector.
 */
#include "tween/TargetElementGroup.h"

#include "platform/scene/SceneObject.h"

namespace Tamsel::Tween {

std::unique_ptr<TargetElementGroup> TargetElementGroup::Create(Platform::SceneObject& go) {
    auto* group = go.GetComponent<Platform::CanvasGroup>();
    if (!group) group = go.AddComponent<Platform::CanvasGroup>();
    return std::make_unique<TargetElementGroup>(*group);
}

TweenFadeData& TargetElementGroup::GetTargetData(TweenFadeData& data) {
    if (auto* group = m_group.Get()) data.TargetData = {group->Alpha()};
    else data.TargetData.assign(TweenFadeData::kSize, 0.0f);
    return data;
}

void TargetElementGroup::SetTargetData(const TweenFadeData& data) {
    auto* group = m_group.Get();
    // An empty vector has no element 0 to read, so it leaves the alpha and both flags untouched.
    if (!group || data.TargetData.empty()) return;
    const float alpha = data.TargetData[0];
    const bool opaque = alpha >= 1.0f;
    group->SetInteractable(opaque);
    group->SetBlocksRaycasts(opaque);
    group->SetAlpha(alpha);
}

}  // namespace Tamsel::Tween
