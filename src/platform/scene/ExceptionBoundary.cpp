/*
 * Turns a caught exception into a log entry naming the callback it came from.
 */
#include "platform/scene/ExceptionBoundary.h"

#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/RuntimeError.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

#include <exception>
#include <string>
#include <typeinfo>


namespace Platform {

// Needs an attached component. If building the name throws, RunNamed logs under "callback"
// instead.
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
            // Rethrows the exception being handled to sort it by type; with none in flight this
            // would terminate the program.
            throw;
        } catch (const RuntimeError& e) {
            Log::Exception(where, detail::DemangledName(typeid(e)) + ": " + e.what(), e.File(), e.Line());
        } catch (const std::exception& e) {
            // typeid sees the thrown type through the reference, so a std::out_of_range is logged
            // under its own name.
            Log::Exception(where, detail::DemangledName(typeid(e)) + ": " + e.what());
        } catch (...) {
            Log::Exception(where, "unknown exception");
        }
    } catch (...) {
        // Logging itself failed (out of memory); nothing more can be done for this call.
    }
}

}  // namespace Platform
