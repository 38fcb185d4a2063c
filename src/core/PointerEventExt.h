#pragma once
// Registering reactions on an element's pointer-event source.
#include "platform/ui/PointerEventSource.h"

#include <cstdint>

namespace Tamsel {

class PointerEventExt {
public:
    // Registers `callback` under `key` (the registering object's InstanceId, say) for one kind of
    // pointer event. A listener the kind already holds under `key` is removed first and the new one
    // added after the others, so a reaction is never registered twice for one kind; a kind with no
    // entry yet gets one.
    static void AddPointerListener(Platform::PointerEventSource& source, Platform::PointerEventKind kind, std::uint64_t key,
                                   Platform::PointerEventSource::Callback callback);
};

}  // namespace Tamsel
