#pragma once
// A scene component that joins a view manager when the scene's screen manager is set up.
namespace Tamsel::Core {
class ISceneStarter;
}

namespace Tamsel::UI {

class IViewManager;

class IViewComponent {
public:
    virtual ~IViewComponent() = default;
    virtual void Setup(Core::ISceneStarter& sceneStarter, IViewManager& viewManager) = 0;
};

}  // namespace Tamsel::UI
