#pragma once
// A bound method call, for button clicks and other events configured in scene files:
//   { "target": "Canvas/Menu", "method": "Play", "component"?: "ColoringMenu",
//     "arg"?: "Game" | 3 | 0.5 | true | { "object": "Canvas/Panel" } | { "element": true } }
// `{"element": true}` is the object whose component holds the binding (a button, the element of
// PointerBindings), also inside templates and their copies.
// The target is the object's first component whose type (or a described base) is "component",
// or without it the first component that has such a method. Resolved once the file is built;
// an unknown object, component or method, or an argument of the wrong kind, is a load error.
// Without "arg" a method that takes one gets the empty value of its type ("", 0, false, null).
// Bound methods may be const and may return a value, which is ignored.
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

#include <string>

namespace Platform {

class Binding {
public:
    Binding() = default;
    // A binding made in code; unbound (and logged) when `target` has no such method.
    static Binding To(Component& target, const std::string& method, BindingArg arg = {});

    bool IsBound() const { return m_method != nullptr; }
    // Calls the method. False when unbound, when the target is gone (logged) or when the call
    // threw (logged by the exception boundary).
    bool Invoke() const;

    const std::string& TargetPath() const { return m_targetPath; }
    const std::string& MethodName() const { return m_methodName; }
    Component* Target() const { return m_target.Get(); }

private:
    friend struct FieldCodec<Binding>;
    Handle<Component> m_target;
    const MethodInfo* m_method = nullptr;
    BindingArg m_arg;
    Handle<SceneObject> m_argObject;   // object arguments are held weakly
    bool m_argIsObject = false;
    std::string m_targetPath;
    std::string m_methodName;
    std::string m_componentType;
};

template <>
struct FieldCodec<Binding> {
    static bool Read(const Json& j, Binding& out, LoadContext& ctx);
    static void Copy(Binding& d, const Binding& s, CloneContext& ctx);
    static Json Write(const Binding& v);
};

}  // namespace Platform
