#pragma once
// A component that captures the pointer-event kinds it has listeners for, for its object's
// subtree, and hands them to callback entries (one signal per kind). Listeners are keyed (by the
// registering object's InstanceId, say): adding a listener with a key that the kind's entry
// already holds replaces it, so a reaction is never registered twice for one kind and nobody
// compares std::functions. Subscribe gives an anonymous listener held by a token.
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/PointerHandlers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace Platform {

class PointerEventSource final : public Component,
                                 public IPointerDownHandler,
                                 public IPointerUpHandler,
                                 public IPointerClickHandler,
                                 public IBeginDragHandler,
                                 public IDragHandler,
                                 public IEndDragHandler,
                                 public IPointerKindFilter {
    FERN_COMPONENT(PointerEventSource)
public:
    using Callback = std::function<void(const PointerEventData&)>;

    // Adds (or replaces) the listener `key` for `kind`; creates the kind's entry if needed.
    void AddListener(PointerEventKind kind, std::uint64_t key, Callback callback);
    void RemoveListener(PointerEventKind kind, std::uint64_t key);
    // Removes every listener of `key`, all kinds.
    void RemoveListeners(std::uint64_t key);
    // An anonymous listener that stays registered while the token lives.
    [[nodiscard]] Subscription Subscribe(PointerEventKind kind, Callback callback);

    // The source claims only the kinds it has listeners for, so a tap-only child leaves drags to
    // a scrolling parent. A listener of any drag kind claims the drag (begin, drag and end go to
    // one target).
    bool HandlesPointerKind(PointerEventKind kind) const override;

    bool HasEntry(PointerEventKind kind) const;
    int ListenerCount(PointerEventKind kind) const;

    void OnPointerDown(const PointerEventData& d) override { Dispatch(PointerEventKind::PointerDown, d); }
    void OnPointerUp(const PointerEventData& d) override { Dispatch(PointerEventKind::PointerUp, d); }
    void OnPointerClick(const PointerEventData& d) override { Dispatch(PointerEventKind::PointerClick, d); }
    void OnBeginDrag(const PointerEventData& d) override { Dispatch(PointerEventKind::BeginDrag, d); }
    void OnDrag(const PointerEventData& d) override { Dispatch(PointerEventKind::Drag, d); }
    void OnEndDrag(const PointerEventData& d) override { Dispatch(PointerEventKind::EndDrag, d); }

private:
    struct Entry {
        bool exists = false;
        Signal<const PointerEventData&> listeners;
        std::unordered_map<std::uint64_t, Signal<const PointerEventData&>::Id> keyed;
    };
    void Dispatch(PointerEventKind kind, const PointerEventData& data);

    std::array<Entry, static_cast<std::size_t>(PointerEventKind::Count)> m_entries;
};

}  // namespace Platform
