#pragma once
// What a scene controller sees of its scene: the live engine and the scene's other controllers.
#include "core/ISceneController.h"

#include <vector>

namespace Tamsel::Core {

class TamselEngine;

class ISceneStarter {
public:
    virtual ~ISceneStarter() = default;
    // The live engine (nullptr when the scene runs without one).
    virtual TamselEngine* Engine() const = 0;
    // The scene's controllers, without duplicates, in the order they were first listed.
    virtual const std::vector<ISceneController*>& Controllers() const = 0;

    // The first controller that is a T (class or interface), or nullptr.
    template <class T>
    T* GetController() const {
        for (ISceneController* c : Controllers())
            if (T* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
};

}  // namespace Tamsel::Core
