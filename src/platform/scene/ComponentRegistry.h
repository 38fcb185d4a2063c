#pragma once
// Component types by name, filled by one explicit registration function per library
// (`RegisterSceneComponents(registry)`, `RegisterUiComponents(registry)`, ...). Scene and template
// files name their component types through it.
#include "platform/scene/TypeInfo.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform {

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();
    template <class T>
    void Add() {
        AddInfo(TypeInfoOf<T>());
    }
    void AddInfo(const TypeInfo& info);
    const TypeInfo* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, const TypeInfo*> m_types;
};

}  // namespace Platform
