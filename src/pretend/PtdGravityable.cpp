/*
 * Moves its owner down step by step and handles what follows a landing: the bounce, the push-up
 * from the screen's bottom and the slide back into its width. SetShouldFall starts or ends a fall,
 * OnFalling takes a step, RestOn and SetBeganLanded deal with the contact, and HasGrounded
 * advances the landing and tells when it is over. These calls share m_speed, which is positive
 * downwards, and m_lastStep.
 */
#include "pretend/PtdGravityable.h"

#include "core/AreaExt.h"
#include "core/ElementRectExt.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/PtdObject.h"

#include <algorithm>
#include <cmath>

namespace Tamsel::Pretend {

void PtdGravityable::Describe(Platform::TypeBuilder<PtdGravityable>& t) {
    t.Base<PtdComponentBase>();
    t.Field("m_useOtherArea", &PtdGravityable::m_useOtherArea);
    t.Field("m_otherArea", &PtdGravityable::m_otherArea);
}

void PtdGravityable::InitComponent(Core::ISceneStarter*, IGameController&) {
    m_groundArea = nullptr;
    if (m_useOtherArea) m_groundArea = m_otherArea.Generate().m_area;
    if (!m_groundArea && Owner()) m_groundArea = &Owner()->GetSceneObject();
    m_speed = m_initialSpeed;
}

Area PtdGravityable::GroundBound() const {
    if (!m_groundArea) return {};
    Area a = ElementRectExt::RectAgainstRoot(m_groundArea->Rect());
    // An area 100 high at y 0 after a step of 20 becomes 120 high at y 10: the bottom stays at -50
    // and the top rises to 70, so thin ground cannot be jumped over.
    if (m_shouldFall && !m_beganLanded && m_lastStep > 0.0f) {
        // The rectangle swept by the last step: from where it was to where it is.
        a.height += m_lastStep;
        a.y += m_lastStep * 0.5f;
    }
    return a;
}

void PtdGravityable::SetShouldFall(bool fall) {
    m_shouldFall = fall;
    // Cleared so that a step of an earlier fall does not stretch GroundBound.
    m_lastStep = 0.0f;
    if (!fall) {
        m_speed = m_initialSpeed;
        m_beganLanded = false;
        m_shouldBounce = false;
    }
}

float PtdGravityable::RootY() const { return ElementRectExt::RectAgainstRoot(Owner()->RootTransform()).y; }
float PtdGravityable::OwnerHeight() const { return Owner()->RootTransform().Size().y; }
float PtdGravityable::CanvasHeight() const { return ElementRectExt::CenterRootPoint(Owner()->RootTransform()).y * 2.0f; }

bool PtdGravityable::IsBelowScreen() const {
    if (!Owner()) return false;
    // Root y is 0 at mid-screen: with height 1080 the bottom is -540, so an object 100 high is
    // below once y drops under -490.
    return RootY() - OwnerHeight() * 0.5f < -CanvasHeight() * 0.5f;
}

// With the ground top at 100, a bottom at 95 and a last step of 10, the area was at 105 before, so
// it is lifted by 5.
void PtdGravityable::RestOn(float groundTop) {
    if (!Owner() || !m_groundArea) return;
    const Area a = ElementRectExt::RectAgainstRoot(m_groundArea->Rect());
    // Only an area that came down from above the top (it was above it before this step).
    if (a.Bottom() >= groundTop || a.Bottom() + m_lastStep < groundTop) return;
    ElementRectExt::AddPosY(Owner()->RootTransform(), groundTop - a.Bottom());
}

void PtdGravityable::OnFalling(float dt) {
    if (!Owner()) return;
    m_speed += m_gravitySpeed;
    m_lastStep = m_speed * dt;
    ElementRectExt::AddPosY(Owner()->RootTransform(), -m_lastStep);
}

void PtdGravityable::SetBeganLanded(bool landed) {
    m_beganLanded = landed;
    if (!Owner()) return;
    Platform::ElementRect& rt = Owner()->RootTransform();
    const float y = RootY();
    const float h = OwnerHeight();
    const float H = CanvasHeight();
    const float bottom = y - h * 0.5f;
    if (bottom < m_minDistanceFromBottom - H * 0.5f) {
        // Push-up: the bottom edge ends 10 units above the screen's bottom.
        const float targetRootY = m_minDistanceFromBottom - H * 0.5f + h * 0.5f;
        m_shouldBounce = true;
        m_posY = ElementRectExt::Y(rt) + (targetRootY - y);
        // Both values are negative, so min picks the faster rise: a lift of 40 gives -280 unless
        // m_minSpeedToPushUp is above 280.
        m_speed = std::min(-7.0f * (targetRootY - y), -m_minSpeedToPushUp);
    } else if (m_beganLanded && m_speed >= m_minSpeedToBounce) {
        m_shouldBounce = true;
        m_speed = -m_speed / 3.0f;
        m_posY = ElementRectExt::Y(rt);
    }
}

bool PtdGravityable::HasGrounded(float dt) {
    if (!Owner()) return true;
    Platform::ElementRect& rt = Owner()->RootTransform();
    // Taken before the bounce can end, so the call that ends it still returns false.
    const bool bouncing = m_shouldBounce;
    if (bouncing) {
        m_speed += m_gravitySpeed;
        float y = ElementRectExt::Y(rt) - m_speed * dt;
        // Tested only on the way down; otherwise a bounce starting at m_posY could end at once.
        if (m_speed > 0.0f && y <= m_posY) {
            m_speed = 0.0f;
            m_shouldBounce = false;
            y = m_posY;
        }
        ElementRectExt::SetY(rt, y);
    }
    if (!ElementRectExt::IsOutOfWidth(rt)) return !bouncing;
    // Slide towards the middle; an object wider than the screen stops once it crosses it.
    const float x = ElementRectExt::X(rt);
    const float step = m_backSpeed * dt;
    const float next = x <= 0.0f ? x + step : x - step;
    // From x -3 a step of 5 would reach 2; the change of sign puts it at 0 instead of letting it
    // swing around the middle.
    if ((x <= 0.0f) != (next <= 0.0f) || next == 0.0f) {
        ElementRectExt::SetX(rt, 0.0f);
        return !bouncing;
    }
    ElementRectExt::SetX(rt, next);
    return false;
}

}  // namespace Tamsel::Pretend
