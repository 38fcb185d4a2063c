#pragma once
// How one field value is read from scene JSON, copied for Instantiate and written for inspection.
// FieldCodec<T> has three static functions:
//   bool Read(const Json&, T&, LoadContext&)   -- false after reporting an error through ctx
//   void Copy(T& dst, const T& src, CloneContext&)
//   Json Write(const T&)
// References to scene objects and components are written in files as paths ("Canvas/Panel") and
// resolved after the whole file has been created; inside a copied subtree they are remapped to
// the copy.
#include "platform/media/Sprite.h"
#include "platform/os/Types.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Platform {

class SceneObject;
class Component;

// Maps originals to copies while a subtree is instantiated.
class CloneContext {
public:
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    // An object or component of the copied subtree maps to its copy; anything else to itself.
    SceneObject* Remap(SceneObject* original) const {
        if (!original) return nullptr;
        auto it = objects.find(original);
        return it == objects.end() ? original : it->second;
    }
    template <class T>
        requires(!std::is_same_v<T, SceneObject>)
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = components.find(original);
        return it == components.end() ? original : static_cast<T*>(it->second);
    }
};

namespace detail {
bool ReadFloat(const Json& j, float& out, LoadContext& ctx);
bool ReadFloats(const Json& j, float* out, int count, const char* what, LoadContext& ctx);
bool ReadWholeNumber(const Json& j, long double& out, long double min, long double max, LoadContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, LoadContext& ctx);
    static void Copy(bool& d, const bool& s, CloneContext&) { d = s; }
    static Json Write(const bool& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // A whole number within the range of T (2.0 is accepted, 2.5 and 1e30 are not).
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        long double v = 0;
        if (!detail::ReadWholeNumber(j, v, static_cast<long double>(std::numeric_limits<T>::min()),
                                     static_cast<long double>(std::numeric_limits<T>::max()), ctx))
            return false;
        out = static_cast<T>(v);
        return true;
    }
    static void Copy(T& d, const T& s, CloneContext&) { d = s; }
    static Json Write(const T& v) { return v; }
};

// Enumerations are stored as their integer values.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        long double v = 0;
        if (!detail::ReadWholeNumber(j, v, -2147483648.0L, 4294967295.0L, ctx)) return false;
        out = static_cast<T>(static_cast<long long>(v));
        return true;
    }
    static void Copy(T& d, const T& s, CloneContext&) { d = s; }
    static Json Write(const T& v) { return static_cast<long long>(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        float f = 0;
        if (!detail::ReadFloat(j, f, ctx)) return false;
        out = static_cast<T>(j.get<double>());
        return true;
    }
    static void Copy(T& d, const T& s, CloneContext&) { d = s; }
    static Json Write(const T& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, LoadContext& ctx);
    static void Copy(std::string& d, const std::string& s, CloneContext&) { d = s; }
    static Json Write(const std::string& v) { return v; }
};

// [x, y] or {"x": .., "y": ..}
template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& j, Vec2& out, LoadContext& ctx);
    static void Copy(Vec2& d, const Vec2& s, CloneContext&) { d = s; }
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const Json& j, Vec3& out, LoadContext& ctx);
    static void Copy(Vec3& d, const Vec3& s, CloneContext&) { d = s; }
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
// [r, g, b] / [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, LoadContext& ctx);
    static void Copy(Color& d, const Color& s, CloneContext&) { d = s; }
    static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
// [x, y, width, height]
template <>
struct FieldCodec<RectF> {
    static bool Read(const Json& j, RectF& out, LoadContext& ctx);
    static void Copy(RectF& d, const RectF& s, CloneContext&) { d = s; }
    static Json Write(const RectF& v) { return Json::array({v.x, v.y, v.width, v.height}); }
};

// A picture of the app's resources by name: "menu_bg" means "pictures/menu_bg". A missing
// picture is reported once and leaves the field empty (the image draws a placeholder).
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static bool Read(const Json& j, std::shared_ptr<Sprite>& out, LoadContext& ctx);
    static void Copy(std::shared_ptr<Sprite>& d, const std::shared_ptr<Sprite>& s, CloneContext&) { d = s; }
    static Json Write(const std::shared_ptr<Sprite>& v);
};

// Lists: a JSON array of the element's form.
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list");
            return false;
        }
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) ok = ReadElement(j[i], out, i, ctx) && ok;
        return ok;
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& ctx) {
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], ctx);
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e));
        return a;
    }

private:
    // References are resolved later, so they write into the element's final slot by index
    // (the vector is sized before any element is read and not resized afterwards).
    static bool ReadElement(const Json& j, std::vector<T>& out, std::size_t i, LoadContext& ctx) {
        const std::string outer = ctx.field;
        ctx.field = outer + "[" + std::to_string(i) + "]";
        bool ok = false;
        if constexpr (std::is_same_v<T, bool>) {
            bool value = false;
            ok = FieldCodec<bool>::Read(j, value, ctx);
            out[i] = value;
        } else {
            ok = FieldCodec<T>::Read(j, out[i], ctx);
        }
        ctx.field = outer;
        return ok;
    }
};

// References to objects: a path string (or null). Resolved after the file is created.
template <>
struct FieldCodec<SceneObject*> {
    static bool Read(const Json& j, SceneObject*& out, LoadContext& ctx);
    static void Copy(SceneObject*& d, SceneObject* const& s, CloneContext& ctx) { d = ctx.Remap(s); }
    static Json Write(SceneObject* const& v);
};

namespace detail {
// Which components a reference field can hold (those of its C++ type).
using ComponentMatch = bool (*)(const Component&);
// Resolves the reference in `j` once the file is built and hands the component to `assign`; a
// missing object or component is an error. The forms:
//   "Canvas/Panel"                                         the object's first matching component
//   { "path": "Canvas/Panel", "index": 1 }                 its second matching one (from 0)
//   { "path": "Canvas/Panel", "component": "FadeData" }    the first whose type (or a described
//                                                          base) is named so; "index" counts those
//   null                                                   none
bool DeferComponentRef(const Json& j, LoadContext& ctx, const std::string& typeName, ComponentMatch matches,
                       std::function<void(Component*)> assign);
// The short form when `c` is its object's first match, else the form with an index.
Json WriteComponentRef(const Component* c, ComponentMatch matches);
std::string DemangledName(const std::type_info& type);
// The registered name of a described component type, else its C++ name.
template <class T>
std::string ComponentTypeName() {
    if constexpr (requires { T::TypeName(); })
        return T::TypeName();
    else
        return DemangledName(typeid(T));
}

template <class T>
bool IsComponentOf(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}
}  // namespace detail

// References to components: the object that carries it, and which of its components (above).
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const Json& j, T*& out, LoadContext& ctx) {
        out = nullptr;
        T** slot = &out;
        return detail::DeferComponentRef(j, ctx, detail::ComponentTypeName<T>(), &detail::IsComponentOf<T>,
                                         [slot](Component* c) { *slot = dynamic_cast<T*>(c); });
    }
    static void Copy(T*& d, T* const& s, CloneContext& ctx) { d = ctx.Remap(s); }
    static Json Write(T* const& v) { return detail::WriteComponentRef(v, &detail::IsComponentOf<T>); }
};

// References to an interface that components implement (a polymorphic class that is not a
// component itself): the same forms; the first component that implements it, or the one named.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_class_v<T> && std::is_polymorphic_v<T> && !std::is_base_of_v<Component, T> &&
                                       !std::is_base_of_v<Object, T>>> {
    static bool Read(const Json& j, T*& out, LoadContext& ctx) {
        out = nullptr;
        T** slot = &out;
        return detail::DeferComponentRef(j, ctx, detail::ComponentTypeName<T>(), &detail::IsComponentOf<T>,
                                         [slot](Component* c) { *slot = dynamic_cast<T*>(c); });
    }
    static void Copy(T*& d, T* const& s, CloneContext& ctx) {
        auto* component = dynamic_cast<Component*>(s);
        d = component ? dynamic_cast<T*>(ctx.Remap(component)) : s;
    }
    static Json Write(T* const& v) {
        return detail::WriteComponentRef(dynamic_cast<const Component*>(v), &detail::IsComponentOf<T>);
    }
};

// Weak handles to objects or components: same file form as the plain references.
// Defined in FieldCodecRefs.h once SceneObject is complete (FieldTable.h includes it).

// Value records with their own table: FERN_RECORD(T) + static void Describe(RecordBuilder<T>&)
// (the macro is in TypeInfo.h).
template <class R>
struct RecordFieldInfo {
    std::string name;
    std::function<bool(R&, const Json&, LoadContext&)> read;
    std::function<void(R&, const R&, CloneContext&)> copy;
    std::function<Json(const R&)> write;
};

template <class R>
const std::vector<RecordFieldInfo<R>>& RecordFieldsOf() {
    static const std::vector<RecordFieldInfo<R>> fields = [] {
        std::vector<RecordFieldInfo<R>> f;
        RecordBuilder<R> b(f);
        R::Describe(b);
        return f;
    }();
    return fields;
}

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<RecordFieldInfo<R>>& fields) : m_fields(fields) {}
    template <class F, class Owner>
    RecordBuilder& Field(std::string name, F Owner::*member) {
        static_assert(HasFieldCodec<F>, "no codec for this field type: include its codec's header");
        RecordFieldInfo<R> f;
        f.name = std::move(name);
        f.read = [member](R& r, const Json& j, LoadContext& ctx) { return FieldCodec<F>::Read(j, r.*member, ctx); };
        f.copy = [member](R& d, const R& s, CloneContext& ctx) { FieldCodec<F>::Copy(d.*member, s.*member, ctx); };
        f.write = [member](const R& r) { return FieldCodec<F>::Write(r.*member); };
        m_fields.push_back(std::move(f));
        return *this;
    }

private:
    std::vector<RecordFieldInfo<R>>& m_fields;
};

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) { R::Describe(b); };

template <DescribedRecord R>
struct FieldCodec<R> {
    // A JSON object with the record's field names; missing fields keep their defaults,
    // unknown ones are errors.
    static bool Read(const Json& j, R& out, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object");
            return false;
        }
        bool ok = true;
        const std::string outer = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const RecordFieldInfo<R>* info = nullptr;
            for (const auto& f : RecordFieldsOf<R>())
                if (f.name == it.key()) info = &f;
            ctx.field = outer + "." + it.key();
            if (!info) {
                ctx.Error("unknown field");
                ok = false;
                continue;
            }
            ok = info->read(out, it.value(), ctx) && ok;
        }
        ctx.field = outer;
        return ok;
    }
    static void Copy(R& d, const R& s, CloneContext& ctx) {
        for (const auto& f : RecordFieldsOf<R>()) f.copy(d, s, ctx);
    }
    static Json Write(const R& r) {
        Json o = Json::object();
        for (const auto& f : RecordFieldsOf<R>()) o[f.name] = f.write(r);
        return o;
    }
};

}  // namespace Platform
