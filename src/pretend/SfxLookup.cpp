/*
 * Finds the sound manager through scene starter, engine and audio system, and plays lists of
 * sounds with it. A missing link gives nullptr, which PlaySfxs accepts and ignores, so callers can
 * pass the result straight on.
 */
#include "pretend/SfxLookup.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "core/TamselEngine.h"

namespace Tamsel::Pretend {

Audio::SfxManager* FindSfxManager(Core::ISceneStarter* sceneStarter) {
    Core::TamselEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    auto* audio = engine ? engine->GetSystem<Audio::AudioSystem>() : nullptr;
    return audio ? audio->GetManager<Audio::SfxManager>() : nullptr;
}

void PlaySfxs(Audio::SfxManager* manager, std::span<const Audio::SfxData> sfxs) {
    if (!manager) return;
    for (const Audio::SfxData& s : sfxs)
        if (!s.m_sfxName.empty()) manager->PlaySound(s);
}

}  // namespace Tamsel::Pretend
