#pragma once
// An ordered list of parts (pointers to T; not owned), optionally refusing duplicates, with
// look-ups by concrete type or interface.
#include <algorithm>
#include <vector>

namespace Tamsel::Generic {

template <class T>
class CComponentable {
public:
    explicit CComponentable(bool allowDuplicate = false) : m_allowDuplicate(allowDuplicate) {}

    // False (and nothing added) when duplicates are refused and `comp` is already there.
    bool AddComponent(T* comp) {
        if (!m_allowDuplicate && std::find(m_components.begin(), m_components.end(), comp) != m_components.end())
            return false;
        m_components.push_back(comp);
        return true;
    }
    void AddComponents(const std::vector<T*>& comps) {
        for (T* c : comps) AddComponent(c);
    }
    // Removes the first occurrence; returns whether there was one.
    bool RemoveComponent(T* comp) {
        auto it = std::find(m_components.begin(), m_components.end(), comp);
        if (it == m_components.end()) return false;
        m_components.erase(it);
        return true;
    }
    // The first part that is a U, or nullptr.
    template <class U>
    U* GetComponent() const {
        for (T* c : m_components)
            if (U* u = dynamic_cast<U*>(c)) return u;
        return nullptr;
    }
    // Every part that is a U, each once, in list order.
    template <class U>
    std::vector<U*> GetComponents() const {
        std::vector<U*> out;
        for (T* c : m_components)
            if (U* u = dynamic_cast<U*>(c))
                if (std::find(out.begin(), out.end(), u) == out.end()) out.push_back(u);
        return out;
    }

    const std::vector<T*>& Components() const { return m_components; }
    bool AllowDuplicate() const { return m_allowDuplicate; }

private:
    std::vector<T*> m_components;
    bool m_allowDuplicate = false;
};

}  // namespace Tamsel::Generic
