/*
 * Keeps one record per held pointer and moves it through press, drag and release, sending events
 * to scene objects on the way. Process compares each frame's pointer states with the records and
 * calls Press, Move or Release. Press picks the targets by hit test and parent search, and the
 * later steps reuse them through handles, since handlers may destroy objects between events. Send
 * finds the matching components on a target and keeps exceptions from one handler away from the
 * rest of the dispatch.
 */
#include "platform/ui/EventSystem.h"

#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Raycaster.h"

#include <string>
#include <unordered_set>

namespace Platform {
namespace {

template <class I>
I* As(Component* c) {
    return dynamic_cast<I*>(c);
}

bool Handles(Component* c, PointerEventKind kind) {
    // A component may implement a kind's interface and still not want it right now (a pointer
    // source with no listeners for it): it then leaves the event to the elements above.
    if (const auto* filter = As<IPointerKindFilter>(c); filter && !filter->HandlesPointerKind(kind)) return false;
    switch (kind) {
    case PointerEventKind::PointerDown: return As<IPointerDownHandler>(c) != nullptr;
    case PointerEventKind::PointerUp: return As<IPointerUpHandler>(c) != nullptr;
    case PointerEventKind::PointerClick: return As<IPointerClickHandler>(c) != nullptr;
    case PointerEventKind::BeginDrag: return As<IBeginDragHandler>(c) != nullptr;
    case PointerEventKind::Drag: return As<IDragHandler>(c) != nullptr;
    case PointerEventKind::EndDrag: return As<IEndDragHandler>(c) != nullptr;
    case PointerEventKind::Count: break;
    }
    return false;
}

// Requires that Handles returned true for this component and kind: the casts are not checked, and
// a missing interface would be a null dereference.
void Deliver(Component* c, PointerEventKind kind, const PointerEventData& d) {
    switch (kind) {
    case PointerEventKind::PointerDown: As<IPointerDownHandler>(c)->OnPointerDown(d); break;
    case PointerEventKind::PointerUp: As<IPointerUpHandler>(c)->OnPointerUp(d); break;
    case PointerEventKind::PointerClick: As<IPointerClickHandler>(c)->OnPointerClick(d); break;
    case PointerEventKind::BeginDrag: As<IBeginDragHandler>(c)->OnBeginDrag(d); break;
    case PointerEventKind::Drag: As<IDragHandler>(c)->OnDrag(d); break;
    case PointerEventKind::EndDrag: As<IEndDragHandler>(c)->OnEndDrag(d); break;
    case PointerEventKind::Count: break;
    }
}

// Applies the same test as Send, so an object found by FindHandler has a component that Send can
// deliver to. Disabled components do not count, and the search then goes on to the parent.
bool HasHandler(const SceneObject& o, PointerEventKind kind) {
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (c->IsActiveAndEnabled() && Handles(c, kind)) return true;
    }
    return false;
}

}  // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem instance;
    return instance;
}

SceneObject* EventSystem::HitObjectAt(Vec2 screen) {
    Graphic* g = Raycaster::RaycastTopmost(screen);
    return g ? &g->GetSceneObject() : nullptr;
}

SceneObject* EventSystem::FindHandler(SceneObject* from, PointerEventKind kind) {
    for (SceneObject* o = from; o; o = o->Parent())
        if (HasHandler(*o, kind)) return o;
    return nullptr;
}

bool EventSystem::Send(SceneObject* target, PointerEventKind kind, const PointerEventData& data) {
    if (!target) return false;
    // Handlers may add or remove components: work on handles taken before the first call.
    std::vector<Handle<Component>> handlers;
    for (int i = 0; i < target->ComponentCount(); ++i) {
        Component* c = target->ComponentAt(i);
        if (c->IsActiveAndEnabled() && Handles(c, kind)) handlers.emplace_back(c);
    }
    bool any = false;
    for (const auto& h : handlers) {
        Component* c = h.Get();
        // An earlier handler in this loop may have destroyed or disabled this component.
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so a handler that throws still counts as reached.
        any = true;
        try {
            Deliver(c, kind, data);
        } catch (...) {
            ExceptionBoundary::LogCurrent(c->GetTypeInfo().name + "." + PointerEventKindName(kind) + " (" +
                                          c->GetSceneObject().Path() + ")");
        }
    }
    return any;
}

PointerEventData EventSystem::MakeData(const PointerRecord& r, Vec2 delta, SceneObject* hit) const {
    PointerEventData d;
    d.pointerId = r.id;
    d.position = r.position;
    d.delta = delta;
    d.pressPosition = r.pressPosition;
    d.dragging = r.dragging;
    d.eligibleForClick = r.eligibleForClick;
    d.hitObject = hit;
    d.pressObject = r.press.Get();
    d.rawPressObject = r.rawPress.Get();
    d.dragObject = r.drag.Get();
    return d;
}

void EventSystem::Press(PointerRecord& r, const Input::PointerState& p) {
    // Starts from an empty record so that no drag, threshold or eligibility state survives from an
    // earlier press of the same id.
    r = PointerRecord{};
    r.id = p.id;
    r.position = r.pressPosition = p.position;
    r.pressed = true;
    r.eligibleForClick = true;
    SceneObject* hit = HitObjectAt(p.position);
    // A press that hits nothing leaves the targets null, but the record still counts as pressed
    // and is followed until release.
    SceneObject* press = FindHandler(hit, PointerEventKind::PointerDown);
    if (!press) press = FindHandler(hit, PointerEventKind::PointerClick);
    r.rawPress = hit;
    r.press = press;
    r.drag = FindHandler(hit, PointerEventKind::Drag);
    // The targets are stored first so that the event data already names them. For a target found
    // only by its click handler, Send matches no component and does nothing.
    if (press) Send(press, PointerEventKind::PointerDown, MakeData(r, {}, hit));
}

void EventSystem::Move(PointerRecord& r, Vec2 delta) {
    if (delta == Vec2{}) return;
    // Measured in a straight line from the press point, not along the path. With the default 10
    // pixels, a press at (100, 100) passes at (106, 108), since 6 and 8 give exactly 10.
    if (!r.pastThreshold && Vec2::Distance(r.pressPosition, r.position) >= m_dragThreshold) {
        // The one place that decides click eligibility: a press that moved this far is a drag
        // (or nothing), never a click, whoever takes the drag and whether anybody does.
        r.pastThreshold = true;
        r.eligibleForClick = false;
        if (SceneObject* drag = r.drag.Get()) {
            r.dragging = true;
            Send(drag, PointerEventKind::BeginDrag, MakeData(r, delta, HitObjectAt(r.position)));
            SceneObject* press = r.press.Get();
            // When one object is both press and drag target it keeps its press, and its PointerUp
            // comes at release.
            if (press && press != r.drag.Get()) {
                // The drag belongs to another element: the pressed one is let go now.
                Send(press, PointerEventKind::PointerUp, MakeData(r, delta, HitObjectAt(r.position)));
                r.press.Reset();
                r.rawPress.Reset();
            }
        }
    }
    if (!r.dragging) return;
    // The handle is read again because the BeginDrag handler may have destroyed the target.
    if (SceneObject* drag = r.drag.Get()) Send(drag, PointerEventKind::Drag, MakeData(r, delta, HitObjectAt(r.position)));
}

// Ends a press in a fixed order: PointerUp, PointerClick if it qualifies, then EndDrag. The record
// is left marked as not pressed, and the caller removes it from the map.
void EventSystem::Release(PointerRecord& r, Vec2 delta, bool cancelled) {
    SceneObject* hit = HitObjectAt(r.position);
    if (SceneObject* press = r.press.Get()) {
        Send(press, PointerEventKind::PointerUp, MakeData(r, delta, hit));
        press = r.press.Get();   // the up handler may have destroyed it
        // The click search starts from the object now under the pointer, so pressing a button's
        // icon and releasing on its label still clicks, as both lead up to the same button.
        if (press && !cancelled && r.eligibleForClick && FindHandler(hit, PointerEventKind::PointerClick) == press)
            Send(press, PointerEventKind::PointerClick, MakeData(r, delta, hit));
    }
    // Cleared before EndDrag goes out, so its data carries no press objects and no click
    // eligibility, while `dragging` is still true.
    r.eligibleForClick = false;
    r.press.Reset();
    r.rawPress.Reset();
    if (r.dragging)
        if (SceneObject* drag = r.drag.Get()) Send(drag, PointerEventKind::EndDrag, MakeData(r, delta, hit));
    r.dragging = false;
    r.pressed = false;
    r.drag.Reset();
}

void EventSystem::ProcessFrame() { Process(Input::Pointers()); }

void EventSystem::Process(const std::vector<Input::PointerState>& pointers) {
    // Ids reported this frame; a pressed record whose id is not among them is cancelled after the
    // loop.
    std::unordered_set<std::int64_t> seen;
    for (const Input::PointerState& p : pointers) {
        seen.insert(p.id);
        auto it = m_pointers.find(p.id);
        if (p.pressedThisFrame) {
            if (it != m_pointers.end() && it->second.pressed) {
                // Released and pressed again within one frame (a quick double tap) ends the old
                // press normally; a new press without any release cancels it.
                PointerRecord& old = it->second;
                // The old press ends at the new press position, the only position known for this
                // frame, and the movement up to there is reported as its delta.
                const Vec2 delta = p.position - old.position;
                old.position = p.position;
                Release(old, delta, !p.releasedThisFrame);
            }
            // This may insert and so invalidate `it`, which is not used again before the
            // `continue`.
            PointerRecord& r = m_pointers[p.id];
            Press(r, p);
            // A tap that went down and up within one frame gets its release at once, with no
            // movement, so it can still click.
            if (!p.down) Release(r, {}, p.cancelled);
            continue;
        }
        // A pointer without a recorded press, such as one still held after Reset, is ignored until
        // it is pressed again.
        if (it == m_pointers.end() || !it->second.pressed) continue;
        PointerRecord& r = it->second;
        const Vec2 delta = p.position - r.position;
        // The record must hold the new position before Release or Move runs, because both hit-test
        // at it and Move measures the threshold from it.
        r.position = p.position;
        if (p.releasedThisFrame || !p.down) Release(r, delta, p.cancelled);
        else Move(r, delta);
    }
    // Pointers that vanished (the mouse while fingers are down, a lost touch) end cancelled.
    for (auto& [id, r] : m_pointers)
        if (r.pressed && !seen.count(id)) Release(r, {}, true);
    // Finished records are removed only after the loops, since erasing inside the range-for above
    // would invalidate its iterator.
    std::erase_if(m_pointers, [](const auto& kv) { return !kv.second.pressed; });
}

// Handlers still receive their PointerUp and EndDrag here, so pressed elements can let go; Reset
// drops the records without sending anything.
void EventSystem::CancelAll() {
    for (auto& [id, r] : m_pointers)
        if (r.pressed) Release(r, {}, true);
    m_pointers.clear();
}

void EventSystem::Reset() { m_pointers.clear(); }

bool EventSystem::IsPointerPressed(std::int64_t pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.pressed;
}

SceneObject* EventSystem::DragTargetOf(std::int64_t pointerId) const {
    auto it = m_pointers.find(pointerId);
    // Passing the threshold with no drag target leaves `dragging` false, so the result is null
    // then too.
    if (it == m_pointers.end() || !it->second.dragging) return nullptr;
    return it->second.drag.Get();
}

}  // namespace Platform
