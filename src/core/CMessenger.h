#pragma once
// Broadcasts typed messages to registered observers. Each observer is held once (a second
// registration changes nothing); a broadcast of T reaches every observer that implements
// IObserver<T> and skips the others silently. Observers must not rely on the order of calls.
//
// Observers are not owned. AddObserver keeps one until RemoveObserver or Clear; Subscribe keeps it
// while the returned token lives, so an observer that holds its token leaves by going away. The
// list is the platform's signal: an observer removed during a broadcast is not called any more,
// one added during it is first called by the next broadcast.
#include "core/IObserver.h"
#include "platform/scene/Signal.h"

#include <functional>
#include <unordered_map>

namespace Tamsel::Generic {

class CMessenger {
public:
    // Adds the observer unless it is already there (null is ignored).
    void AddObserver(IObserver<>* observer);
    // Adds it like AddObserver and returns a token that removes it when destroyed (an inactive
    // token for null; for an observer already there, a token for that registration).
    [[nodiscard]] Platform::Subscription Subscribe(IObserver<>* observer);
    // Removes it; returns whether it was there.
    bool RemoveObserver(IObserver<>* observer);
    void Clear();
    bool Contains(const IObserver<>* observer) const;
    int Count() const { return m_observers.Count(); }

    // Value messages are passed by value to each observer. An exception from ReceiveMessage ends
    // the broadcast and propagates to the caller.
    template <class T>
    void BroadcastMessage(T message) {
        m_observers.Emit([&message](IObserver<>* observer) {
            if (auto* receiver = dynamic_cast<IObserver<T>*>(observer)) receiver->ReceiveMessage(message);
        });
    }

private:
    using Visit = std::function<void(IObserver<>*)>;
    using Observers = Platform::Signal<const Visit&>;
    // The signal's id of each observer's entry (entries removed by a token are pruned on use).
    Observers::Id IdOf(const IObserver<>* observer) const;

    Observers m_observers;
    std::unordered_map<const IObserver<>*, Observers::Id> m_ids;
};

}  // namespace Tamsel::Generic
