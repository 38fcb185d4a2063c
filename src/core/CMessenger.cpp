/*
 * Maps each observer to its entry in the signal, so that one pointer has at most one live
 * registration. An id of 0 stands for no entry.
 */
#include "core/CMessenger.h"

namespace Tamsel::Generic {

CMessenger::Observers::Id CMessenger::IdOf(const IObserver<>* observer) const {
    auto it = m_ids.find(observer);
    // A destroyed token removes the signal's entry but not the one in m_ids, so a found id must
    // still be checked.
    return it != m_ids.end() && m_observers.Has(it->second) ? it->second : 0;
}

void CMessenger::AddObserver(IObserver<>* observer) {
    if (!observer || IdOf(observer) != 0) return;
    m_ids[observer] = m_observers.Add([observer](const Visit& visit) { visit(observer); });
}

Platform::Subscription CMessenger::Subscribe(IObserver<>* observer) {
    AddObserver(observer);
    return m_observers.Token(IdOf(observer));
}

bool CMessenger::RemoveObserver(IObserver<>* observer) {
    // Looked up before the erase, which also drops an entry left behind by a token.
    const Observers::Id id = IdOf(observer);
    m_ids.erase(observer);
    if (id == 0) return false;
    m_observers.Remove(id);
    return true;
}

void CMessenger::Clear() {
    m_observers.Clear();
    m_ids.clear();
}

bool CMessenger::Contains(const IObserver<>* observer) const { return observer && IdOf(observer) != 0; }

}  // namespace Tamsel::Generic
