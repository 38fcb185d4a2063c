#pragma once
// One frame of the scene layer as the frame loop runs it, without input, web requests or drawing:
// component updates, the routine pass, then deferred destroys and scene loads.
#include "platform/routine/Routine.h"
#include "platform/scene/SceneManager.h"

namespace FernTest {

inline void StepSceneFrame(float dt) {
    Platform::SceneManager::Instance().Update(dt);
    Platform::RoutineScheduler::Instance().Step(dt);
    Platform::SceneManager::Instance().EndOfFrame();
}

}  // namespace FernTest
