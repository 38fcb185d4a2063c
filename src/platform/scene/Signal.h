#pragma once
// The one listener list of the code base: a multicast callback list that every event source uses
// (gesture handlers, the messenger's observers, buttons, pointer sources, scene-loaded listeners).
//
//  - Connect(callback) returns a Subscription token; the listener stays while the token lives.
//    A token that outlives the signal is harmless.
//  - Add(callback) returns an id and the signal keeps the listener until Remove(id), Set() or
//    Clear() (for lists that, like C# events, own their listeners); Token(id) turns such an entry
//    into a token later. An empty callback is not a listener (id 0, inactive token).
//  - Emit(args...) calls the listeners in the order they joined. A listener may change the list
//    while it runs: additions take effect once the outermost call has finished, and a listener
//    removed during a call is not called afterwards in that call. A listener is never moved or
//    destroyed while it runs; the signal itself may be destroyed by a listener (which ends that
//    emit: a destroyed signal calls nobody).
//  - EmitThrough(boundary, args...) hands each call to `boundary` (a callable taking a
//    `void()` callable), so a source can run every listener inside its own exception boundary.
//    Without a boundary an exception ends the emit; the list stays consistent.
#include "platform/scene/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Signal() : m_impl(std::make_shared<Impl>()) {}
    ~Signal() { Clear(); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Id Add(Callback callback) { return m_impl->Add(std::move(callback)); }
    Signal& operator+=(Callback callback) {
        Add(std::move(callback));
        return *this;
    }
    [[nodiscard]] Subscription Connect(Callback callback) { return Token(Add(std::move(callback))); }
    [[nodiscard]] Subscription Token(Id id) const {
        if (id == 0) return {};
        std::weak_ptr<Impl> weak = m_impl;
        return Subscription([weak, id] {
            if (auto impl = weak.lock()) impl->Remove(id);
        });
    }
    void Remove(Id id) { m_impl->Remove(id); }
    // Replaces every listener with `callback` (an empty callback just clears the list).
    Id Set(Callback callback) {
        Clear();
        return Add(std::move(callback));
    }
    void Clear() { m_impl->Clear(); }

    bool Has(Id id) const { return m_impl->Has(id); }
    int Count() const { return m_impl->Count(); }
    bool Empty() const { return Count() == 0; }

    void Emit(Args... args) {
        EmitThrough([](const auto& call) { call(); }, args...);
    }
    void Invoke(Args... args) { Emit(args...); }
    void operator()(Args... args) { Emit(args...); }

    template <class Boundary>
    void EmitThrough(Boundary&& boundary, Args... args) {
        const std::shared_ptr<Impl> impl = m_impl;   // a listener may destroy the signal
        typename Impl::Scope scope(*impl);
        // Only the entries present when the call began; the vector does not grow during it.
        const std::size_t count = impl->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = impl->entries[i];
            if (e.removed) continue;
            boundary([&e, &args...] { e.callback(args...); });
        }
    }

private:
    struct Entry {
        Id id;
        Callback callback;
        bool removed;
    };
    struct Impl {
        std::vector<Entry> entries;
        std::vector<Entry> pending;   // joined during a call
        Id nextId = 1;
        int depth = 0;

        struct Scope {
            explicit Scope(Impl& i) : impl(i) { ++impl.depth; }
            ~Scope() {
                --impl.depth;
                impl.Compact();
            }
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;
            Impl& impl;
        };

        Id Add(Callback callback) {
            if (!callback) return 0;
            const Id id = nextId++;
            (depth > 0 ? pending : entries).push_back({id, std::move(callback), false});
            return id;
        }
        void Remove(Id id) {
            for (auto* list : {&entries, &pending})
                for (Entry& e : *list)
                    if (e.id == id) e.removed = true;
            Compact();
        }
        void Clear() {
            for (Entry& e : entries) e.removed = true;
            pending.clear();
            Compact();
        }
        bool Has(Id id) const {
            for (const auto* list : {&entries, &pending})
                for (const Entry& e : *list)
                    if (e.id == id && !e.removed) return true;
            return false;
        }
        int Count() const {
            int n = 0;
            for (const auto* list : {&entries, &pending})
                for (const Entry& e : *list) n += e.removed ? 0 : 1;
            return n;
        }
        // Drops removed entries and appends the pending ones, outside of any call only.
        void Compact() {
            if (depth > 0) return;
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
            for (Entry& e : pending)
                if (!e.removed) entries.push_back(std::move(e));
            pending.clear();
        }
    };

    std::shared_ptr<Impl> m_impl;
};

}  // namespace Platform
