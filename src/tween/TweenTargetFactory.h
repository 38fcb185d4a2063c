#pragma once
// Makes the adapter of a TargetType for a value kind T. Valid combinations:
//   Image:        move, rotation, scale, fade, color
//   ElementGroup: fade
//   ElementRect:  move, rotation, scale
//   Text:         number, color, fade
// Any other combination (or a number that is no TargetType) gives no adapter and logs an error
// naming the object; so does an Image or Text target on an object without that element. A tween
// without an adapter never plays (see CTween).
#include "platform/os/Log.h"
#include "platform/scene/SceneObject.h"
#include "tween/ITweenTarget.h"
#include "tween/TargetElementGroup.h"
#include "tween/TargetElementRect.h"
#include "tween/TargetImage.h"
#include "tween/TargetText.h"
#include "tween/TweenEnums.h"

#include <array>
#include <memory>
#include <string>
#include <type_traits>

namespace Tamsel::Tween {

template <class T>
class TweenTargetFactory {
public:
    using Creator = std::unique_ptr<ITweenTarget<T>> (*)(Platform::SceneObject&);

    static std::unique_ptr<ITweenTarget<T>> Create(TargetType targetType, Platform::SceneObject& go) {
        const auto index = static_cast<std::int32_t>(targetType);
        const auto& table = Table();
        if (index < 0 || index >= static_cast<std::int32_t>(table.size()) || !table[static_cast<std::size_t>(index)]) {
            Platform::Log::Error("tween: " + go.Path() + ": a " + T::kKind + " tween cannot drive " +
                                 (index >= 0 && index < static_cast<std::int32_t>(table.size())
                                      ? std::string("an ") + TargetTypeName(targetType) + " target"
                                      : "target type " + std::to_string(index)));
            return nullptr;
        }
        return table[static_cast<std::size_t>(index)](go);
    }

    // Whether the TargetType has an adapter for this value kind.
    static bool Supports(TargetType targetType) {
        const auto index = static_cast<std::int32_t>(targetType);
        return index >= 0 && index < static_cast<std::int32_t>(Table().size()) &&
               Table()[static_cast<std::size_t>(index)] != nullptr;
    }

private:
    template <class Adapter>
    static constexpr Creator CreatorFor() {
        if constexpr (std::is_base_of_v<ITweenTarget<T>, Adapter>) {
            return [](Platform::SceneObject& go) -> std::unique_ptr<ITweenTarget<T>> { return Adapter::Create(go); };
        } else {
            return nullptr;
        }
    }

    // Indexed by TargetType.
    static const std::array<Creator, 4>& Table() {
        static constexpr std::array<Creator, 4> table = {CreatorFor<TargetImage>(), CreatorFor<TargetElementGroup>(),
                                                         CreatorFor<TargetElementRect>(), CreatorFor<TargetText>()};
        return table;
    }
};

}  // namespace Tamsel::Tween
