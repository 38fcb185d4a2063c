#pragma once
// A multicast callback list (the listener properties of CGestureHandler). Add() joins the list,
// Set() replaces everything in it with one callback, Clear() empties it. Add returns an id that
// Remove() takes, so nobody has to compare std::functions.
//
// Invoke() calls the listeners in the order they were added. A listener may change the list while
// it runs: additions and removals made during a call take effect once the outermost call has
// finished (the listeners being called are never moved or destroyed under their own feet), and a
// listener removed during a call is not called afterwards in that call.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Tamsel::UI {

template <class... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Joins the list; an empty callback is ignored (returns 0).
    Id Add(Callback callback) {
        if (!callback) return 0;
        const Id id = m_nextId++;
        if (m_depth > 0)
            m_pending.push_back({id, std::move(callback), false});
        else
            m_entries.push_back({id, std::move(callback), false});
        return id;
    }
    ListenerList& operator+=(Callback callback) {
        Add(std::move(callback));
        return *this;
    }
    // Replaces every listener with `callback` (an empty callback just clears the list).
    Id Set(Callback callback) {
        Clear();
        return Add(std::move(callback));
    }
    void Remove(Id id) {
        for (auto& e : m_entries)
            if (e.id == id) e.removed = true;
        for (auto& e : m_pending)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& e : m_entries) e.removed = true;
        m_pending.clear();
        Compact();
    }

    bool Empty() const { return Count() == 0; }
    int Count() const {
        int n = 0;
        for (const auto& e : m_entries) n += e.removed ? 0 : 1;
        for (const auto& e : m_pending) n += e.removed ? 0 : 1;
        return n;
    }

    // An exception from a listener ends the call (the platform's boundary reports it); the list
    // stays consistent.
    void Invoke(Args... args) {
        DepthGuard guard(*this);
        // Only the entries present when the call began; m_entries does not grow during it.
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (!m_entries[i].removed) m_entries[i].callback(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct DepthGuard {
        explicit DepthGuard(ListenerList& l) : list(l) { ++list.m_depth; }
        ~DepthGuard() {
            --list.m_depth;
            list.Compact();
        }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        ListenerList& list;
    };
    struct Entry {
        Id id;
        Callback callback;
        bool removed;
    };
    // Drops removed entries and appends the pending ones, outside of any call only.
    void Compact() {
        if (m_depth > 0) return;
        std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
        for (auto& e : m_pending)
            if (!e.removed) m_entries.push_back(std::move(e));
        m_pending.clear();
    }

    std::vector<Entry> m_entries;
    std::vector<Entry> m_pending;
    Id m_nextId = 1;
    int m_depth = 0;
};

}  // namespace Tamsel::UI
