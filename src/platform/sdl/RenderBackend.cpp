/*
 * Passes each factory call on to the matching backend's Create, handing its result back as the
 * base type, so callers need not include either concrete backend.
 */
#include "platform/sdl/RenderBackend.h"

#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/WindowBackend.h"

namespace Platform {

std::unique_ptr<RenderBackend> RenderBackend::CreateWindowed(const std::string& title, int width, int height,
                                                             std::string* error) {
    return WindowBackend::Create(title, width, height, error);
}

std::unique_ptr<RenderBackend> RenderBackend::CreateHeadless(int width, int height, std::string* error) {
    return HeadlessBackend::Create(width, height, error);
}

}  // namespace Platform
