/*
 * Maps type names to field tables held elsewhere, so that types can be found by the names written
 * in files.
 */
#include "platform/scene/ComponentRegistry.h"

#include "platform/os/Log.h"

#include <algorithm>

namespace Platform {

ComponentRegistry& ComponentRegistry::Instance() {
    // Never deleted, so destructors of static objects can still use it at exit.
    static ComponentRegistry* registry = new ComponentRegistry;
    return *registry;
}

void ComponentRegistry::AddInfo(const TypeInfo& info) {
    if (info.name.empty()) {
        Log::Error("component type without a name not registered");
        return;
    }
    // emplace keeps an existing entry: adding the same table again is silent, a different one is
    // logged and dropped.
    auto [it, added] = m_types.emplace(info.name, &info);
    if (!added && it->second != &info)
        Log::Error("component type \"" + info.name + "\" registered twice with different tables; the first stays");
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = m_types.find(std::string(name));
    return it == m_types.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(m_types.size());
    for (const auto& [name, info] : m_types) names.push_back(name);
    // Hash map order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Platform
