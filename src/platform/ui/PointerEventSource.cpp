#include "platform/ui/PointerEventSource.h"

#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <string>

namespace Platform {

const char* PointerEventKindName(PointerEventKind kind) {
    switch (kind) {
    case PointerEventKind::PointerDown: return "PointerDown";
    case PointerEventKind::PointerUp: return "PointerUp";
    case PointerEventKind::PointerClick: return "PointerClick";
    case PointerEventKind::BeginDrag: return "BeginDrag";
    case PointerEventKind::Drag: return "Drag";
    case PointerEventKind::EndDrag: return "EndDrag";
    case PointerEventKind::Count: break;
    }
    return "?";
}

void PointerEventSource::Describe(TypeBuilder<PointerEventSource>&) {}

void PointerEventSource::AddListener(PointerEventKind kind, std::uint64_t key, Callback callback) {
    if (kind == PointerEventKind::Count) return;
    Entry& e = m_entries[static_cast<std::size_t>(kind)];
    e.exists = true;
    std::erase_if(e.listeners, [key](const Listener& l) { return l.key == key; });
    e.listeners.push_back({key, std::move(callback)});
}

void PointerEventSource::RemoveListener(PointerEventKind kind, std::uint64_t key) {
    if (kind == PointerEventKind::Count) return;
    std::erase_if(m_entries[static_cast<std::size_t>(kind)].listeners,
                  [key](const Listener& l) { return l.key == key; });
}

void PointerEventSource::RemoveListeners(std::uint64_t key) {
    for (auto& e : m_entries) std::erase_if(e.listeners, [key](const Listener& l) { return l.key == key; });
}

Subscription PointerEventSource::Subscribe(PointerEventKind kind, Callback callback) {
    const std::uint64_t key = m_nextAnonymousKey++;
    AddListener(kind, key, std::move(callback));
    Handle<PointerEventSource> self(this);
    return Subscription([self, kind, key] {
        if (PointerEventSource* s = self.Get()) s->RemoveListener(kind, key);
    });
}

bool PointerEventSource::HandlesPointerKind(PointerEventKind kind) const {
    switch (kind) {
    case PointerEventKind::BeginDrag:
    case PointerEventKind::Drag:
    case PointerEventKind::EndDrag:
        return ListenerCount(PointerEventKind::BeginDrag) + ListenerCount(PointerEventKind::Drag) +
                   ListenerCount(PointerEventKind::EndDrag) > 0;
    default: return ListenerCount(kind) > 0;
    }
}

bool PointerEventSource::HasEntry(PointerEventKind kind) const {
    return kind != PointerEventKind::Count && m_entries[static_cast<std::size_t>(kind)].exists;
}

int PointerEventSource::ListenerCount(PointerEventKind kind) const {
    if (kind == PointerEventKind::Count) return 0;
    return static_cast<int>(m_entries[static_cast<std::size_t>(kind)].listeners.size());
}

void PointerEventSource::Dispatch(PointerEventKind kind, const PointerEventData& data) {
    // Listeners may add or remove listeners while they run: call a snapshot of the keys, and
    // only those still registered when their turn comes.
    const Entry& e = m_entries[static_cast<std::size_t>(kind)];
    std::vector<std::uint64_t> keys;
    keys.reserve(e.listeners.size());
    for (const auto& l : e.listeners) keys.push_back(l.key);
    Handle<PointerEventSource> self(this);
    for (std::uint64_t key : keys) {
        PointerEventSource* s = self.Get();
        if (!s) return;
        auto& list = s->m_entries[static_cast<std::size_t>(kind)].listeners;
        auto it = std::find_if(list.begin(), list.end(), [key](const Listener& l) { return l.key == key; });
        if (it == list.end()) continue;
        Callback cb = it->callback;   // the listener may remove itself while running
        try {
            cb(data);
        } catch (...) {
            const PointerEventSource* alive = self.Get();
            ExceptionBoundary::LogCurrent(std::string("PointerEventSource.") + PointerEventKindName(kind) + " (" +
                                          (alive ? alive->GetSceneObject().Path() : std::string("destroyed")) + ")");
        }
    }
}

}  // namespace Platform
