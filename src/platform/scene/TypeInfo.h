#pragma once
// One field table per component type, declared next to the class and read by the scene loader,
// by validation, by copying and by any inspector. Never a second list.
//
//   class Image : public Graphic {
//       FERN_COMPONENT(Image)
//   public: ...
//   private:
//       std::shared_ptr<Sprite> m_sprite;
//   };
//   void Image::Describe(TypeBuilder<Image>& t) {
//       t.Base<Graphic>();
//       t.Field("sprite", &Image::m_sprite);
//       t.Method("SetNativeSize", &Image::SetNativeSize);
//   }
//
// and, in the library's registration function, `registry.Add<Image>();`.
// Value records used as fields (a TimeData inside a tween) declare FERN_RECORD(T) and
// `static void Describe(RecordBuilder<T>&)` the same way. Field types are read by FieldCodec<T>
// (FieldCodecs.h); a library may specialise FieldCodec for its own reference types.
//
// This header is light on purpose: headers of component classes include it for the macro, and
// it names the JSON type only through the library's forward declarations. The source file that
// defines Describe (where fields are read and written) includes "platform/scene/FieldTable.h",
// which brings the codecs, the JSON library and the component registry.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Platform {

using Json = nlohmann::ordered_json;

class Component;
class SceneObject;
class LoadContext;
class CloneContext;

// How a field type is read, copied and written (FieldCodecs.h); no codec: a compile error.
template <class T, class Enable = void>
struct FieldCodec;
template <class R>
class RecordBuilder;
// True where the codec of F is declared (complete).
template <class F>
concept HasFieldCodec = requires { sizeof(FieldCodec<F>); };

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, LoadContext&)> read;
    std::function<void(Component&, const Component&, CloneContext&)> copy;
    std::function<Json(const Component&)> write;
};

// Argument of a bound method call (button click bindings).
using BindingArg = std::variant<std::monostate, std::string, int, float, bool, SceneObject*>;
enum class ArgKind { None, String, Int, Float, Bool, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const BindingArg&)> invoke;
};

class TypeInfo {
public:
    std::string name;
    std::vector<std::string> bases;   // names of the described base types, nearest last
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Component>()> create;   // empty for abstract types

    const FieldInfo* FindField(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const MethodInfo* FindMethod(std::string_view n) const {
        for (const auto& m : methods)
            if (m.name == n) return &m;
        return nullptr;
    }
    // This type or one of its described bases is named `type`.
    bool IsA(std::string_view type) const {
        if (name == type) return true;
        for (const auto& b : bases)
            if (b == type) return true;
        return false;
    }
};

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, SceneObject*>) return ArgKind::Object;
    else static_assert(sizeof(D) == 0, "unsupported bound-method argument type");
}
template <class A>
std::remove_cvref_t<A> ArgFrom(const BindingArg& arg) {
    using D = std::remove_cvref_t<A>;
    constexpr ArgKind kind = ArgKindOf<A>();
    if constexpr (kind == ArgKind::String) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else if constexpr (kind == ArgKind::Bool) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        return false;
    } else if constexpr (kind == ArgKind::Int) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        return D{};
    } else if constexpr (kind == ArgKind::Float) {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        return D{};
    } else {
        if (auto* o = std::get_if<SceneObject*>(&arg)) return *o;
        return nullptr;
    }
}
}  // namespace detail

template <class T>
const TypeInfo& TypeInfoOf();

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    // Inherit the fields and methods of a described base class.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo& base = TypeInfoOf<B>();
        m_info.bases.insert(m_info.bases.end(), base.bases.begin(), base.bases.end());
        m_info.bases.push_back(base.name);
        m_info.fields.insert(m_info.fields.end(), base.fields.begin(), base.fields.end());
        m_info.methods.insert(m_info.methods.end(), base.methods.begin(), base.methods.end());
        return *this;
    }

    template <class F, class Owner>
    TypeBuilder& Field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        static_assert(HasFieldCodec<F>, "no codec for this field type: include \"platform/scene/FieldTable.h\" in the "
                                        "file that defines Describe, and the header that declares the type's codec");
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        f.copy = [member](Component& dst, const Component& src, CloneContext& ctx) {
            FieldCodec<F>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, ctx);
        };
        f.write = [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const T&>(c).*member); };
        Replace(std::move(f));
        return *this;
    }

    // Bindable methods: no argument or one (see ArgKind); const or not; a returned value is
    // ignored.
    template <class Owner, class R>
    TypeBuilder& Method(std::string name, R (Owner::*method)()) {
        return AddNoArgMethod<Owner>(std::move(name), method);
    }
    template <class Owner, class R>
    TypeBuilder& Method(std::string name, R (Owner::*method)() const) {
        return AddNoArgMethod<Owner>(std::move(name), method);
    }
    template <class Owner, class R, class A>
    TypeBuilder& Method(std::string name, R (Owner::*method)(A)) {
        return AddOneArgMethod<Owner, A>(std::move(name), method);
    }
    template <class Owner, class R, class A>
    TypeBuilder& Method(std::string name, R (Owner::*method)(A) const) {
        return AddOneArgMethod<Owner, A>(std::move(name), method);
    }

private:
    template <class Owner, class P>
    TypeBuilder& AddNoArgMethod(std::string name, P method) {
        static_assert(std::is_base_of_v<Owner, T>);
        MethodInfo m;
        m.name = std::move(name);
        m.invoke = [method](Component& c, const BindingArg&) { (void)(static_cast<T&>(c).*method)(); };
        m_info.methods.push_back(std::move(m));
        return *this;
    }
    template <class Owner, class A, class P>
    TypeBuilder& AddOneArgMethod(std::string name, P method) {
        static_assert(std::is_base_of_v<Owner, T>);
        MethodInfo m;
        m.name = std::move(name);
        m.arg = detail::ArgKindOf<A>();
        m.invoke = [method](Component& c, const BindingArg& arg) {
            (void)(static_cast<T&>(c).*method)(detail::ArgFrom<A>(arg));
        };
        m_info.methods.push_back(std::move(m));
        return *this;
    }
    void Replace(FieldInfo f) {
        for (auto& existing : m_info.fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        m_info.fields.push_back(std::move(f));
    }
    TypeInfo& m_info;
};

template <class T>
const TypeInfo& TypeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = T::TypeName();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            i.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        TypeBuilder<T> b(i);
        T::Describe(b);
        return i;
    }();
    return info;
}

}  // namespace Platform

#define FERN_COMPONENT(T)                                                               \
public:                                                                                 \
    static constexpr const char* TypeName() { return #T; }                              \
    static void Describe(::Platform::TypeBuilder<T>& t);                                \
    const ::Platform::TypeInfo& GetTypeInfo() const override { return ::Platform::TypeInfoOf<T>(); }

#define FERN_RECORD(T) \
public:                \
    static void Describe(::Platform::RecordBuilder<T>& r);
