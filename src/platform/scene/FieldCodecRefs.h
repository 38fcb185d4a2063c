#pragma once
// The reference codecs that need SceneObject complete: component pointers and weak handles.
// Included by TypeInfo.h, so every field table sees them.
#include "platform/scene/FieldCodecs.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

namespace detail {
// Resolves the path in `j` (a string, or null for none) once the file is built.
void DeferObjectRef(const Json& j, LoadContext& ctx, std::function<void(SceneObject*)> assign);
}  // namespace detail

// A weak handle to an object: its path.
template <>
struct FieldCodec<Handle<SceneObject>> {
    static bool Read(const Json& j, Handle<SceneObject>& out, LoadContext& ctx) {
        out.Reset();
        Handle<SceneObject>* slot = &out;
        detail::DeferObjectRef(j, ctx, [slot](SceneObject* o) { *slot = o; });
        return j.is_null() || j.is_string();
    }
    static void Copy(Handle<SceneObject>& d, const Handle<SceneObject>& s, CloneContext& ctx) {
        d = ctx.Remap(s.Get());
    }
    static Json Write(const Handle<SceneObject>& v) {
        SceneObject* o = v.Get();
        return o ? Json(o->Path()) : Json(nullptr);
    }
};

// A weak handle to a component: the forms of the component references (FieldCodecs.h).
template <class T>
    requires std::is_base_of_v<Component, T>
struct FieldCodec<Handle<T>> {
    static bool Read(const Json& j, Handle<T>& out, LoadContext& ctx) {
        out.Reset();
        Handle<T>* slot = &out;
        return detail::DeferComponentRef(j, ctx, detail::ComponentTypeName<T>(), &detail::IsComponentOf<T>,
                                         [slot](Component* c) { *slot = dynamic_cast<T*>(c); });
    }
    static void Copy(Handle<T>& d, const Handle<T>& s, CloneContext& ctx) { d = ctx.Remap(s.Get()); }
    static Json Write(const Handle<T>& v) { return detail::WriteComponentRef(v.Get(), &detail::IsComponentOf<T>); }
};

}  // namespace Platform
