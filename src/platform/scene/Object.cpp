/*
 * Keeps the process-wide table from instance id to live object, through which handles find their
 * targets; the constructor adds an entry and Retire removes it.
 */
#include "platform/scene/Object.h"

#include <unordered_map>

namespace Platform {
namespace {

struct Registry {
    std::unordered_map<std::uint64_t, Object*> live;
    // Counting starts at 1 because a Handle uses id 0 for "no target".
    std::uint64_t nextId = 1;
};

// Never destroyed: objects may still be deleted during static destruction at exit.
Registry& Reg() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

Object::Object() : m_instanceId(Reg().nextId++) { Reg().live.emplace(m_instanceId, this); }

Object::~Object() { Retire(); }

void Object::Retire() {
    if (m_retired) return;
    m_retired = true;
    Reg().live.erase(m_instanceId);
}

Object* Object::FindById(std::uint64_t id) {
    auto& live = Reg().live;
    auto it = live.find(id);
    return it == live.end() ? nullptr : it->second;
}

std::size_t Object::LiveCount() { return Reg().live.size(); }

}  // namespace Platform
