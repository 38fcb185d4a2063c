#pragma once
// The boundary around every call the platform makes into app code (a component hook, a
// scene-loaded subscriber, a pointer handler, a bound button method): an exception is logged
// with Log::Exception and ends only that call; the frame goes on.
#include <string>
#include <string_view>
#include <utility>

namespace Platform {

class Component;

class ExceptionBoundary {
public:
    // Runs `call`; returns false when it threw (the exception has then been logged).
    // `where` names the callback, e.g. "ColoringMenu.Update (Menu/Canvas)".
    template <class F>
    static bool Run(std::string_view where, F&& call) noexcept {
        try {
            call();
            return true;
        } catch (...) {
            LogCurrent(where);
            return false;
        }
    }

    // Same, with the callback's name built only when it is needed (per-frame hooks).
    template <class W, class F>
    static bool RunNamed(W&& where, F&& call) noexcept {
        try {
            call();
            return true;
        } catch (...) {
            try {
                const std::string name = where();
                LogCurrent(name);
            } catch (...) {
                LogCurrent("callback");
            }
            return false;
        }
    }

    // A lifecycle hook of a component, logged as "<Type>.<hook> (<object path>)".
    template <class F>
    static bool RunHook(const Component& component, const char* hook, F&& call) noexcept {
        return RunNamed([&] { return HookName(component, hook); }, std::forward<F>(call));
    }
    static std::string HookName(const Component& component, const char* hook);

    // Logs the exception being handled (call only inside a catch block): its type, its message,
    // and for RuntimeError the file and line it was thrown from.
    static void LogCurrent(std::string_view where) noexcept;
};

}  // namespace Platform
