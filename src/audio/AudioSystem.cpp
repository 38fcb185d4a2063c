/*
 * Passes the engine's calls on to the collected managers in the order InitSystem found them. Until
 * InitSystem has run the list is empty, so updates and scene changes reach nobody.
 */
#include "audio/AudioSystem.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Tamsel::Audio {

void AudioSystem::Describe(Platform::TypeBuilder<AudioSystem>&) {}

void AudioSystem::InitSystem() {
    m_audioManagers = GetSceneObject().GetComponentsInChildren<IAudioManager>(true);
    for (IAudioManager* m : m_audioManagers) m->InitAudioManager();
}

void AudioSystem::StartSystem(Core::TamselEngine&) {}

void AudioSystem::UpdateSystem(float dt) {
    for (IAudioManager* m : m_audioManagers) m->UpdateAudio(dt);
}

void AudioSystem::OnChangeScene(int index) {
    for (IAudioManager* m : m_audioManagers) m->OnChangeScene(index);
}

}  // namespace Tamsel::Audio
