#include "core/CMessenger.h"

#include <algorithm>

namespace Tamsel::Generic {

void CMessenger::AddObserver(IObserver<>* observer) {
    if (!observer || Contains(observer)) return;
    m_observers.push_back(observer);
}

bool CMessenger::RemoveObserver(IObserver<>* observer) {
    if (!observer) return false;
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it == m_observers.end()) return false;
    if (m_broadcastDepth > 0)
        *it = nullptr;
    else
        m_observers.erase(it);
    return true;
}

void CMessenger::Clear() {
    if (m_broadcastDepth > 0)
        std::fill(m_observers.begin(), m_observers.end(), nullptr);
    else
        m_observers.clear();
}

bool CMessenger::Contains(const IObserver<>* observer) const {
    return observer && std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

int CMessenger::Count() const {
    return static_cast<int>(std::count_if(m_observers.begin(), m_observers.end(), [](auto* o) { return o != nullptr; }));
}

void CMessenger::Compact() { std::erase(m_observers, nullptr); }

}  // namespace Tamsel::Generic
