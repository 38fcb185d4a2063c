#pragma once
// Components that can tell, from an object's saved record, something the object needs when it is
// restored: the only use is the area (a node) of the parent that a restored object sits in.
#include "platform/scene/SceneObject.h"

#include <optional>

namespace Tamsel::Pretend {

struct SaveObjectData;

class IDataProvider {
public:
    virtual ~IDataProvider() = default;
};

template <class T>
class IDataProviderOf : public virtual IDataProvider {
public:
    // Nothing (not an empty record) when this provider does not know the answer, so the next
    // provider is asked.
    virtual std::optional<T> ProvideData(const SaveObjectData& data) = 0;
};

// Where a restored object sits: the node of its parent's area.
struct ParentAreaData {
    Platform::SceneObject* m_area = nullptr;
};

}  // namespace Tamsel::Pretend
