#pragma once
// The engine-wide audio system: owns the audio managers found on the objects below it (the
// effect pool, the scene music player) and passes frames and scene changes on to them. It lives
// with the engine, so music and effects carry on across scene loads.
#include "audio/IAudioManager.h"
#include "core/ISystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <vector>

namespace Tamsel::Audio {

class AudioSystem : public Platform::Component, public Core::ISystem {
    FERN_COMPONENT(AudioSystem)
public:
    // Collects every IAudioManager in its subtree (inactive ones included), depth-first, and
    // initialises each in that order.
    void InitSystem() override;
    void StartSystem(Core::TamselEngine& gameEngine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    // The first manager of kind T, or nullptr.
    template <class T>
    T* GetManager() const {
        for (IAudioManager* m : m_audioManagers)
            if (T* t = dynamic_cast<T*>(m)) return t;
        return nullptr;
    }
    const std::vector<IAudioManager*>& AudioManagers() const { return m_audioManagers; }

private:
    std::vector<IAudioManager*> m_audioManagers;
};

}  // namespace Tamsel::Audio
