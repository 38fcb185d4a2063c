/*
 * Holds one unsubscribe callable for a single owner: a move hands it on, and destruction, Reset or
 * move assignment runs it at most once.
 */
#pragma once
// A token that keeps a callback registered; destroying or resetting it unsubscribes.
#include <functional>
#include <utility>

namespace Platform {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : m_unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : m_unsubscribe(std::exchange(o.m_unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            m_unsubscribe = std::exchange(o.m_unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        // The member is emptied before the call, so an unsubscribe that leads back to this token
        // finds nothing left to run.
        if (auto f = std::exchange(m_unsubscribe, nullptr)) f();
    }
    bool Active() const { return static_cast<bool>(m_unsubscribe); }

private:
    std::function<void()> m_unsubscribe;
};

}  // namespace Platform
