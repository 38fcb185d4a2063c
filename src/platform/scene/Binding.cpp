/*
 * Ties a component's method, found by name, to a fixed argument for calling later, and reads,
 * clones and writes such bindings as JSON. Read() checks the shape at once but defers finding the
 * object, component and method through the load context; To() builds the same result directly from
 * a live component. Invoke() works only once the method is resolved and while the target still
 * exists. Path and names are kept beside the resolved handles, so error messages and Write() can
 * use them without the target.
 */
#include "platform/scene/Binding.h"

#include "platform/os/Log.h"
#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Each text completes the sentence "the method takes ..., not ..." that ReadArg() reports.
const char* KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::String: return "a text";
        case ArgKind::Int: return "a whole number";
        case ArgKind::Float: return "a number";
        case ArgKind::Bool: return "true or false";
        case ArgKind::Object: return "{\"object\": path} or {\"element\": true}";
    }
    return "?";
}

// Reads `arg` for a method taking `kind` into `value` (or `object` for object arguments).
bool ReadArg(const Json& arg, ArgKind kind, BindingArg& value, Handle<SceneObject>& object, bool& isObject,
             LoadContext& ctx) {
    isObject = false;
    if (arg.is_null()) return true;   // the method gets its argument type's empty value
    bool ok = false;
    switch (kind) {
        case ArgKind::None: break;
        case ArgKind::String:
            // The assignment inside the condition is intended: it records whether the type
            // matched, and the value is read only if it did.
            if ((ok = arg.is_string())) value = arg.get<std::string>();
            break;
        case ArgKind::Int: {
            long double v = 0;
            if (arg.is_number() &&
                detail::ReadWholeNumber(arg, v, -2147483648.0L, 2147483647.0L, ctx)) {
                // The bounds passed above are those of a 32-bit int, so the cast cannot overflow.
                value = static_cast<int>(v);
                ok = true;
            } else if (arg.is_number()) {
                return false;   // ReadWholeNumber reported it
            }
            break;
        }
        case ArgKind::Float: {
            float f = 0;
            if (arg.is_number()) {
                if (!detail::ReadFloat(arg, f, ctx)) return false;
                value = f;
                ok = true;
            }
            break;
        }
        case ArgKind::Bool:
            if ((ok = arg.is_boolean())) value = arg.get<bool>();
            break;
        case ArgKind::Object:
            // Exactly one key is accepted, so an object with extra keys falls through to the
            // general message below.
            if (arg.is_object() && arg.size() == 1 && arg.contains("object") && arg["object"].is_string()) {
                const std::string path = arg["object"].get<std::string>();
                SceneObject* o = ctx.ResolvePath(path);
                if (!o) {
                    ctx.Error("unknown object \"" + path + "\" as argument");
                    return false;
                }
                object = o;
                isObject = true;
                ok = true;
            } else if (arg.is_object() && arg.size() == 1 && arg.contains("element") && arg["element"] == true) {
                // The element that carries the binding (the object being read when it was written).
                SceneObject* o = ctx.ResolvePath(ctx.objectPath);
                if (!o) {
                    ctx.Error("the element of this binding cannot be found");
                    return false;
                }
                object = o;
                isObject = true;
                ok = true;
            }
            break;
    }
    // Only a mismatch of kind gets here unreported; failures with a message of their own have
    // already returned. The number 5 for a text method gives "the method takes a text, not 5".
    if (!ok) ctx.Error(std::string("the method takes ") + KindName(kind) + ", not " + arg.dump());
    return ok;
}

}  // namespace

// With an unknown method the result keeps its path and names but has no target or method, so
// Invoke() on it returns false.
Binding Binding::To(Component& target, const std::string& method, BindingArg arg) {
    Binding b;
    b.m_targetPath = target.GetSceneObject().Path();
    b.m_methodName = method;
    b.m_componentType = target.GetTypeInfo().name;
    b.m_method = target.GetTypeInfo().FindMethod(method);
    if (!b.m_method) {
        Log::Error("binding: " + target.Describe() + " has no method \"" + method + "\"");
        return b;
    }
    b.m_target = &target;
    // Objects go into a handle instead of the stored argument, and Invoke() looks the handle up
    // again at each call.
    if (auto* o = std::get_if<SceneObject*>(&arg)) {
        b.m_argObject = *o;
        b.m_argIsObject = true;
    } else {
        b.m_arg = std::move(arg);
    }
    return b;
}

// A binding without a resolved method is skipped silently, but one whose target has gone logs a
// warning.
bool Binding::Invoke() const {
    if (!m_method) return false;
    Component* target = m_target.Get();
    if (!target) {
        Log::Warning("binding \"" + m_targetPath + "\" " + m_methodName + ": the target is gone");
        return false;
    }
    BindingArg arg = m_arg;
    if (m_argIsObject) arg = m_argObject.Get();
    // From here on only locals are used, so the called method may reassign or destroy this very
    // binding.
    const MethodInfo* method = m_method;
    return ExceptionBoundary::RunHook(*target, method->name.c_str(), [&] { method->invoke(*target, arg); });
}

bool FieldCodec<Binding>::Read(const Json& j, Binding& out, LoadContext& ctx) {
    // Resetting first means null yields an empty binding and a rejected one keeps nothing of its
    // former target.
    out = {};
    if (j.is_null()) return true;
    if (!j.is_object()) {
        ctx.Error("expected a binding {\"target\": path, \"method\": name}");
        return false;
    }
    bool ok = true;
    // Goes on after an unknown key, so one load reports them all.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "method" && it.key() != "component" && it.key() != "arg") {
            ctx.Error("unknown key \"" + it.key() + "\" in a binding");
            ok = false;
        }
    // A missing optional key is fine, but a key that is present must hold a non-empty text, even
    // an optional one.
    auto text = [&](const char* key, bool required, std::string& dst) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) ctx.Error(std::string("binding without \"") + key + "\"");
            return !required;
        }
        if (!it->is_string() || it->get<std::string>().empty()) {
            ctx.Error(std::string("\"") + key + "\" must be a text");
            return false;
        }
        dst = it->get<std::string>();
        return true;
    };
    // The call stands left of && so that each key is checked and reported even after an earlier
    // one has failed.
    ok = text("target", true, out.m_targetPath) && ok;
    ok = text("method", true, out.m_methodName) && ok;
    ok = text("component", false, out.m_componentType) && ok;
    if (!ok) return false;
    const Json arg = j.contains("arg") ? j["arg"] : Json(nullptr);
    Binding* slot = &out;
    // The callback holds the address of the binding, which must therefore neither move nor die
    // before it runs; the argument is copied, so the JSON need not survive. Returning true from
    // Read() thus means well formed, not resolved.
    ctx.Defer([slot, arg](LoadContext& c) {
        Binding& b = *slot;
        SceneObject* o = c.ResolvePath(b.m_targetPath);
        if (!o) {
            c.Error("unknown object \"" + b.m_targetPath + "\"");
            return;
        }
        Component* target = nullptr;
        const MethodInfo* method = nullptr;
        // Without a component type, the first component that has the method wins: if the first of
        // two lacks it, target moves on to the second. With a type, the search stops at the first
        // match even if that one lacks the method.
        for (int i = 0; i < o->ComponentCount() && !method; ++i) {
            Component* candidate = o->ComponentAt(i);
            const TypeInfo& info = candidate->GetTypeInfo();
            if (!b.m_componentType.empty() && !info.IsA(b.m_componentType)) continue;
            target = candidate;
            method = info.FindMethod(b.m_methodName);
            if (!b.m_componentType.empty()) break;   // the first component of that type decides
        }
        if (!b.m_componentType.empty() && !target) {
            c.Error("object \"" + b.m_targetPath + "\" has no " + b.m_componentType);
            return;
        }
        if (!method) {
            c.Error("unknown method \"" + b.m_methodName + "\" on \"" + b.m_targetPath + "\"" +
                    (b.m_componentType.empty() ? "" : " (" + b.m_componentType + ")"));
            return;
        }
        // Target and method are set only after the argument was accepted, so a bad argument leaves
        // a binding that Invoke() refuses.
        if (!ReadArg(arg, method->arg, b.m_arg, b.m_argObject, b.m_argIsObject, c)) return;
        b.m_target = target;
        b.m_method = method;
        // Records the type that was found, so Write() names the component explicitly.
        if (b.m_componentType.empty()) b.m_componentType = target->GetTypeInfo().name;
    });
    return true;
}

void FieldCodec<Binding>::Copy(Binding& d, const Binding& s, CloneContext& ctx) {
    // The plain copy still refers to the source's objects, so both handles are then remapped
    // through the clone context. The path text stays that of the source.
    d = s;
    d.m_target = ctx.Remap(s.m_target.Get());
    if (s.m_argIsObject) d.m_argObject = ctx.Remap(s.m_argObject.Get());
}

Json FieldCodec<Binding>::Write(const Binding& v) {
    // Read() turns this null back into an empty binding.
    if (v.m_targetPath.empty()) return nullptr;
    Json j = Json::object();
    j["target"] = v.m_targetPath;
    j["method"] = v.m_methodName;
    if (!v.m_componentType.empty()) j["component"] = v.m_componentType;
    // Object arguments are written by their current path, including those that were read as
    // {"element": true}.
    if (v.m_argIsObject) {
        SceneObject* o = v.m_argObject.Get();
        j["arg"] = Json{{"object", o ? Json(o->Path()) : Json(nullptr)}};
    } else if (auto* s = std::get_if<std::string>(&v.m_arg)) {
        j["arg"] = *s;
    } else if (auto* i = std::get_if<int>(&v.m_arg)) {
        j["arg"] = *i;
    } else if (auto* f = std::get_if<float>(&v.m_arg)) {
        j["arg"] = *f;
    } else if (auto* b = std::get_if<bool>(&v.m_arg)) {
        j["arg"] = *b;
    }
    return j;
}

}  // namespace Platform
