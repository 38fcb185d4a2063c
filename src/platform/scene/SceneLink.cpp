/*
 * Exposes a load by scene name and one by build index to the type table and hands both on to
 * SceneManager, which defers the work.
 */
#include "platform/scene/SceneLink.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneManager.h"

namespace Platform {

void SceneLink::Describe(TypeBuilder<SceneLink>& t) {
    t.Method("Load", &SceneLink::Load);
    t.Method("LoadIndex", &SceneLink::LoadIndex);
}

void SceneLink::Load(std::string sceneName) { SceneManager::Instance().LoadScene(sceneName); }

void SceneLink::LoadIndex(int buildIndex) { SceneManager::Instance().LoadScene(buildIndex); }

}  // namespace Platform
