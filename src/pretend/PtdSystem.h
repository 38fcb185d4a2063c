#pragma once
// The pretend-play app-wide system: an optional predicate that may refuse opening a scene.
#include "core/ISystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <functional>
#include <string>

namespace Tamsel::Pretend {

using OpenSceneCondition = std::function<bool(const std::string& sceneId)>;

class PtdSystem : public Platform::Component, public Core::ISystem {
    FERN_COMPONENT(PtdSystem)
public:
    void InitSystem() override {}
    void StartSystem(Core::TamselEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    const OpenSceneCondition& OpenSceneConditions() const { return m_openSceneConditions; }
    void SetOpenSceneConditions(OpenSceneCondition condition) { m_openSceneConditions = std::move(condition); }
    // The predicate's answer, or true when none is set.
    virtual bool CanOpenScene(const std::string& id) const;

private:
    OpenSceneCondition m_openSceneConditions;
};

}  // namespace Tamsel::Pretend
