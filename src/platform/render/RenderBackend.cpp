/*
 * Forwards the two factory calls to the windowed and headless backends, so callers can obtain
 * either through the RenderBackend interface without including the concrete classes; error is
 * passed straight through.
 */
#include "platform/render/RenderBackend.h"

#include "platform/render/HeadlessBackend.h"
#include "platform/render/WindowBackend.h"

namespace Platform {

std::unique_ptr<RenderBackend> RenderBackend::CreateWindowed(const std::string& title, int width, int height,
                                                             std::string* error) {
    return WindowBackend::Create(title, width, height, error);
}

std::unique_ptr<RenderBackend> RenderBackend::CreateHeadless(int width, int height, std::string* error) {
    return HeadlessBackend::Create(width, height, error);
}

}  // namespace Platform
