#pragma once
// What components and component controllers see of the scene's game controller.
#include "pretend/IDataProvider.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tamsel::Pretend {

class IComponent;
class IComponentController;
class PtdObject;
struct BaseSenderEv;
struct SaveObjectData;

class IGameController {
public:
    virtual ~IGameController() = default;
    // The node dragged objects are lifted into.
    virtual Platform::SceneObject* MainRoot() const = 0;
    virtual void RetainComponent(IComponent& comp) = 0;
    virtual void OnComponentProcessed(IComponentController* processor, IComponent& comp) = 0;
    virtual void BeginComponentInteraction(PtdObject& obj) = 0;
    virtual void ProcessComponentInteraction(PtdObject& obj) = 0;
    virtual void BroadcastEvent(PtdObject& senderOwner, const BaseSenderEv& ev) = 0;
    virtual void ToScene(const std::string& id) = 0;
    // The registered object with exactly that id (case matters), or nullptr.
    virtual PtdObject* GetObjectById(const std::string& id) const = 0;

    // The first answer of the data providers of T, in retention order.
    template <class T>
    std::optional<T> GetProviderData(const SaveObjectData& data) const {
        for (IDataProvider* p : DataProviders())
            if (auto* typed = dynamic_cast<IDataProviderOf<T>*>(p))
                if (std::optional<T> result = typed->ProvideData(data)) return result;
        return std::nullopt;
    }

protected:
    virtual const std::vector<IDataProvider*>& DataProviders() const = 0;
};

}  // namespace Tamsel::Pretend
