#pragma once
// Makes a dropped object fall (speed from 120 units a second, growing by 60 every frame: the
// platform's fixed 60 Hz step makes that the same on every machine) until its ground area meets
// a PtdGroundable, then bounce when it hit hard (>= 900), or be pushed up when it sticks out
// below the screen, and slide back when it lies beyond the left or right edge.
//
// A fall never leaves the screen: an object whose bottom passes the bottom edge lands there and
// is pushed up 10 units above it. The push-up is for the bottom only; an object that sticks out
// at the top is left where it is.
#include "pretend/CollisionRecords.h"
#include "pretend/IGravityable.h"
#include "pretend/PtdComponentBase.h"

namespace Tamsel::Pretend {

class PtdGravityable : public PtdComponentBase, public IGravityable {
    FERN_COMPONENT(PtdGravityable)
public:
    static constexpr float m_initialSpeed = 120.0f;
    static constexpr float m_gravitySpeed = 60.0f;
    static constexpr float m_minSpeedToBounce = 900.0f;
    static constexpr float m_minDistanceFromBottom = 10.0f;
    static constexpr float m_minSpeedToPushUp = 500.0f;
    static constexpr float m_backSpeed = 350.0f;

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController& gameController) override;

    Area GroundBound() const override;
    bool ShouldFall() const override { return m_shouldFall; }
    void SetShouldFall(bool fall) override;
    bool BeganLanded() const override { return m_beganLanded; }
    void SetBeganLanded(bool landed) override;
    void OnFalling(float dt) override;
    bool HasGrounded(float dt) override;
    bool IsBelowScreen() const override;
    void RestOn(float groundTop) override;

    float Speed() const { return m_speed; }
    bool IsBouncing() const { return m_shouldBounce; }

private:
    // Root-relative y of the owner, its height, and the canvas height (layout units).
    float RootY() const;
    float OwnerHeight() const;
    float CanvasHeight() const;

    bool m_useOtherArea = false;
    RuntimeColliderData m_otherArea;
    Platform::SceneObject* m_groundArea = nullptr;
    bool m_shouldFall = false;
    bool m_beganLanded = false;
    bool m_shouldBounce = false;
    float m_speed = m_initialSpeed;
    float m_posY = 0.0f;        // anchored y the bounce or push-up ends at
    float m_lastStep = 0.0f;    // distance of the last falling step
};

}  // namespace Tamsel::Pretend
