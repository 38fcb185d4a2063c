#pragma once
// One framework object inside a scroll strip: while it is still under the framework parent it
// had when the cell was made, its swipes also scroll the strip.
#include "platform/scene/Subscription.h"

namespace Tamsel::Pretend {

class PtdObject;
class PtdScrollable;

class ScrollableCell {
public:
    ScrollableCell(PtdScrollable& container, PtdObject& ptdObject);
    void UpdateCell();
    void AddListeners();
    void RemoveListeners();
    bool IsListenerAdded() const { return m_isListenerAdded; }
    PtdObject& Object() const { return *m_object; }

private:
    PtdScrollable* m_container;
    PtdObject* m_object;
    PtdObject* m_parent;
    bool m_isListenerAdded = false;
    Platform::Subscription m_begin;
    Platform::Subscription m_scroll;
    Platform::Subscription m_end;
};

}  // namespace Tamsel::Pretend
