#pragma once
// Scene-file form of the ui enumerations: either the value's name as a designer writes it
// ("MiddleCenter", "Expand") or its number.
//
//   template <> struct EnumNames<TextAlignment> { static constexpr const char* names[] = {...}; };
//   template <> struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment> {};
#include "platform/scene/FieldCodecs.h"

#include <iterator>
#include <string>

namespace Platform {

template <class E>
struct EnumNames;

namespace detail {
bool ReadNamedEnumIndex(const Json& j, int& out, const char* const* names, int count, LoadContext& ctx);
}

template <class E>
struct NamedEnumCodec {
    static constexpr int Count() { return static_cast<int>(std::size(EnumNames<E>::names)); }
    static bool Read(const Json& j, E& out, LoadContext& ctx) {
        int index = 0;
        if (!detail::ReadNamedEnumIndex(j, index, EnumNames<E>::names, Count(), ctx)) return false;
        out = static_cast<E>(index);
        return true;
    }
    static void Copy(E& d, const E& s, CloneContext&) { d = s; }
    static Json Write(const E& v) {
        const int i = static_cast<int>(v);
        if (i >= 0 && i < Count()) return EnumNames<E>::names[i];
        return i;
    }
};

}  // namespace Platform
