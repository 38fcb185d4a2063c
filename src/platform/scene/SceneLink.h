#pragma once
// Loads a scene when one of its methods is called, so a scene file can bind a button click to a
// scene change: { "target": "Canvas/PlayButton", "method": "Load", "arg": "Game" }.
// The load runs at the end of the frame (SceneManager::LoadScene).
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Platform {

class SceneLink : public Component {
    FERN_COMPONENT(SceneLink)

public:
    void Load(std::string sceneName);
    void LoadIndex(int buildIndex);
};

}  // namespace Platform
