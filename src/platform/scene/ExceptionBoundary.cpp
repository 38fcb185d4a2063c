#include "platform/scene/ExceptionBoundary.h"

#include "platform/os/Log.h"
#include "platform/scene/RuntimeError.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define FERN_HAVE_CXXABI 1
#endif

namespace Platform {
namespace {

std::string TypeNameOf(const std::type_info& type) {
#ifdef FERN_HAVE_CXXABI
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace

std::string ExceptionBoundary::HookName(const Component& component, const char* hook) {
    std::string name = component.GetTypeInfo().name;
    name += '.';
    name += hook;
    name += " (" + component.GetSceneObject().Path() + ")";
    return name;
}

void ExceptionBoundary::LogCurrent(std::string_view where) noexcept {
    try {
        try {
            throw;
        } catch (const RuntimeError& e) {
            Log::Exception(where, TypeNameOf(typeid(e)) + ": " + e.what(), e.File(), e.Line());
        } catch (const std::exception& e) {
            Log::Exception(where, TypeNameOf(typeid(e)) + ": " + e.what());
        } catch (...) {
            Log::Exception(where, "unknown exception");
        }
    } catch (...) {
        // Logging itself failed (out of memory); nothing more can be done for this call.
    }
}

}  // namespace Platform
