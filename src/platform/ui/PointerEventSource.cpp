/*
 * Keeps a list of listeners for each kind of pointer event and calls them when an event is
 * dispatched. Listeners added with a key can be replaced or removed by that key, while those from
 * Subscribe are tied to the returned Subscription. Both sorts share one list per kind, so they
 * count alike when the source is asked which kinds it handles.
 */
#include "platform/ui/PointerEventSource.h"

#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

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
    // Stays set after the last listener goes, so HasEntry can be true while ListenerCount is 0.
    e.exists = true;
    // A key registered again moves to the end with its new reaction.
    if (auto it = e.keyed.find(key); it != e.keyed.end()) e.listeners.Remove(it->second);
    e.keyed[key] = e.listeners.Add(std::move(callback));
}

void PointerEventSource::RemoveListener(PointerEventKind kind, std::uint64_t key) {
    if (kind == PointerEventKind::Count) return;
    Entry& e = m_entries[static_cast<std::size_t>(kind)];
    if (auto it = e.keyed.find(key); it != e.keyed.end()) {
        e.listeners.Remove(it->second);
        e.keyed.erase(it);
    }
}

void PointerEventSource::RemoveListeners(std::uint64_t key) {
    // Kinds for which the key was not registered are passed over without effect.
    for (std::size_t k = 0; k < m_entries.size(); ++k) RemoveListener(static_cast<PointerEventKind>(k), key);
}

Subscription PointerEventSource::Subscribe(PointerEventKind kind, Callback callback) {
    if (kind == PointerEventKind::Count) return {};
    Entry& e = m_entries[static_cast<std::size_t>(kind)];
    e.exists = true;
    // No key is recorded, so RemoveListener and RemoveListeners do not reach this callback.
    return e.listeners.Connect(std::move(callback));
}

bool PointerEventSource::HandlesPointerKind(PointerEventKind kind) const {
    switch (kind) {
    case PointerEventKind::BeginDrag:
    case PointerEventKind::Drag:
    case PointerEventKind::EndDrag:
        // The three counts are added so that one drag listener claims the whole drag: with a
        // single Drag listener, 0+1+0 makes BeginDrag handled too.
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
    return m_entries[static_cast<std::size_t>(kind)].listeners.Count();
}

void PointerEventSource::Dispatch(PointerEventKind kind, const PointerEventData& data) {
    // Every listener runs inside its own boundary; the name is only built when one throws.
    Handle<PointerEventSource> self(this);
    const auto where = [self, kind] {
        const PointerEventSource* alive = self.Get();
        return std::string("PointerEventSource.") + PointerEventKindName(kind) + " (" +
               (alive ? alive->GetSceneObject().Path() : std::string("destroyed")) + ")";
    };
    // The kind indexes the array directly here, so it must be a real kind and not Count. Wrapping
    // each call on its own means a listener that throws is reported under that name.
    m_entries[static_cast<std::size_t>(kind)].listeners.EmitThrough(
        [&where](const auto& call) { ExceptionBoundary::RunNamed(where, call); }, data);
}

}  // namespace Platform
