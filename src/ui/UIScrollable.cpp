/*
 * Turns horizontal drags into an x position held between two limits. Start connects the gesture
 * handler, Update derives the limits from the reference element, and OnSwiping moves the element
 * between them. Until Update has found a reference both limits are 0, so a drag holds x at 0.
 */
#include "ui/UIScrollable.h"

#include "core/ElementRectExt.h"
#include "core/MathExtensions.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tamsel::UI {

using Platform::ElementRect;
using Platform::Vec2;

namespace {
// |a - b| < max(0.000001 x max(|a|, |b|), 8 x the smallest positive float).
bool Approximately(float a, float b) {
    // The second term matters near zero: for two zeros the relative part is 0, and the strict
    // comparison below would call them different.
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}
}  // namespace

void UIScrollable::Describe(Platform::TypeBuilder<UIScrollable>& t) { t.Field("m_reference", &UIScrollable::m_reference); }

void UIScrollable::Start() {
    m_gestureHandler = std::make_unique<CGestureHandler>(GetSceneObject());
    m_gestureHandler->SetDraggable();
    m_gestureHandler->OnStartSwipeListeners().Add([this](const SwipeEventData& ev) { OnStartSwipe(ev); });
    m_gestureHandler->OnSwipingListeners().Add([this](const SwipeEventData& ev) { OnSwiping(ev); });
    m_gestureHandler->OnEndSwipeListeners().Add([this](const SwipeEventData& ev) { OnEndSwipe(ev); });
}

float UIScrollable::RootWidth() const {
    const ElementRect& own = GetSceneObject().Rect();
    if (const ElementRect* root = ElementRectExt::RootElement(own)) return root->Size().x;
    return GetSceneObject().Root()->Rect().Size().x;
}

void UIScrollable::Update(float) {
    const float rootWidth = RootWidth();
    if (Approximately(rootWidth, m_rootWidth)) return;
    Platform::SceneObject* reference = m_reference.Get();
    if (!reference) {
        if (!m_warnedNoReference) Platform::Log::Warning("UIScrollable (" + GetSceneObject().Path() + "): no reference element set");
        m_warnedNoReference = true;
        return;
    }
    // Stored only once a reference exists, so after the early return above the next Update tries
    // again.
    m_rootWidth = rootWidth;
    const ElementRect& ref = reference->Rect();
    // Half is never negative, which keeps -m_right at or below m_left. A reference 1000 wide at x
    // 50 under a root 600 wide gives half 200, left 150 and right 250, so x runs from -250 to 150.
    const float half = std::fabs(ref.Size().x - rootWidth) * 0.5f;
    m_left = half - ref.AnchoredPosition().x;
    m_right = half + ref.AnchoredPosition().x;
    ElementRectExt::SetX(GetSceneObject().Rect(), m_left);
}

void UIScrollable::OnStartSwipe(const SwipeEventData&) {}

void UIScrollable::OnSwiping(const SwipeEventData& ev) {
    ElementRect& rt = GetSceneObject().Rect();
    m_delta = ElementRectExt::GetScaledPos(rt, ev.Delta());
    // Only the x part of the drag is applied; the y part is merely kept in m_delta.
    ElementRectExt::SetX(rt, MathExtensions::Clamp(rt.AnchoredPosition().x + m_delta.x, -m_right, m_left));
}

void UIScrollable::OnEndSwipe(const SwipeEventData&) {}

}  // namespace Tamsel::UI
