#pragma once
// Base of every scene object and component: a process-unique id that is never reused, and a
// weak Handle<T> that reports "gone" once its target has been destroyed. Anything that can
// outlive its target (a download completion, a tween, a subscription) holds a Handle.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Platform {

class SceneObject;
class SceneManager;

// Ids are handed out and looked up on the main thread only (scene objects live there).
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
    friend class SceneObject;
    friend class SceneManager;
    // Forgets the id before the object is deleted, so handles report "gone" while the
    // subtree it belongs to is being torn down. Safe to call more than once.
    void Retire();

    std::uint64_t m_instanceId;
    bool m_retired = false;
};

// T is an Object type, or an interface (an abstract class with virtual functions) that objects
// implement: a Handle<IStoreFlavour> reads as null once the component behind it is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : m_id(IdOf(target)) {}  // NOLINT: implicit by design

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
    static std::uint64_t IdOf(T* target) {
        if (!target) return 0;
        if constexpr (std::is_base_of_v<Object, T>) {
            return target->InstanceId();
        } else {
            const Object* o = dynamic_cast<const Object*>(target);
            return o ? o->InstanceId() : 0;
        }
    }

    std::uint64_t m_id = 0;
};

}  // namespace Platform
