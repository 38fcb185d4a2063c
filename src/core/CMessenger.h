#pragma once
// Broadcasts typed messages to registered observers. Each observer is held once (a second
// registration changes nothing); a broadcast of T reaches every observer that implements
// IObserver<T> and skips the others silently. Observers must not rely on the order of calls.
//
// Observers are not owned; an observer removes itself before it goes away. Adding or removing
// observers from inside ReceiveMessage is not part of the contract, but it is safe: an observer
// removed during a broadcast is not called any more, one added during it is first called by the
// next broadcast.
#include "core/IObserver.h"

#include <cstddef>
#include <vector>

namespace Tamsel::Generic {

class CMessenger {
public:
    // Adds the observer unless it is already there (null is ignored).
    void AddObserver(IObserver<>* observer);
    // Removes it; returns whether it was there.
    bool RemoveObserver(IObserver<>* observer);
    void Clear();
    bool Contains(const IObserver<>* observer) const;
    int Count() const;

    // Value messages are passed by value to each observer. An exception from ReceiveMessage ends
    // the broadcast and propagates to the caller.
    template <class T>
    void BroadcastMessage(T message) {
        BroadcastScope scope(*this);
        const std::size_t n = m_observers.size();   // observers added meanwhile wait for the next one
        for (std::size_t i = 0; i < n; ++i)
            if (m_observers[i])
                if (auto* receiver = dynamic_cast<IObserver<T>*>(m_observers[i])) receiver->ReceiveMessage(message);
    }

private:
    class BroadcastScope {
    public:
        explicit BroadcastScope(CMessenger& m) : m_messenger(m) { ++m_messenger.m_broadcastDepth; }
        ~BroadcastScope() {
            if (--m_messenger.m_broadcastDepth == 0) m_messenger.Compact();
        }
        BroadcastScope(const BroadcastScope&) = delete;
        BroadcastScope& operator=(const BroadcastScope&) = delete;

    private:
        CMessenger& m_messenger;
    };
    void Compact();

    // Insertion order; removed entries are nulled while a broadcast runs and dropped afterwards.
    std::vector<IObserver<>*> m_observers;
    int m_broadcastDepth = 0;
};

}  // namespace Tamsel::Generic
