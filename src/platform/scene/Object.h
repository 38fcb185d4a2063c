#pragma once
// Base of every scene object and component: a process-unique id that is never reused, and a
// weak Handle<T> that reports "gone" once its target has been destroyed. Anything that can
// outlive its target (a download completion, a tween, a subscription) holds a Handle.
#include <cstdint>

namespace Platform {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return m_instanceId; }
    // The live object with this id, or nullptr once it is destroyed.
    static Object* FindById(std::uint64_t id);
    static std::size_t LiveCount();

private:
    std::uint64_t m_instanceId;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : m_id(target ? target->InstanceId() : 0) {}  // NOLINT: implicit by design

    T* Get() const {
        if (m_id == 0) return nullptr;
        return dynamic_cast<T*>(Object::FindById(m_id));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle pointed at something that no longer exists.
    bool IsGone() const { return m_id != 0 && Get() == nullptr; }
    void Reset() { m_id = 0; }
    std::uint64_t Id() const { return m_id; }
    bool operator==(const Handle& o) const { return m_id == o.m_id; }

private:
    std::uint64_t m_id = 0;
};

}  // namespace Platform
