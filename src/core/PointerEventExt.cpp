/*
 * Replaces a listener by removing the one under the same key before adding, and skips the removal
 * when the kind has no entry.
 */
#include "core/PointerEventExt.h"

namespace Tamsel {

void PointerEventExt::AddPointerListener(Platform::PointerEventSource& source, Platform::PointerEventKind kind, std::uint64_t key,
                                         Platform::PointerEventSource::Callback callback) {
    if (source.HasEntry(kind)) source.RemoveListener(kind, key);
    source.AddListener(kind, key, std::move(callback));
}

}  // namespace Tamsel
