#pragma once
// Scene-file form of the ui enumerations: either the value's name as a designer writes it
// ("MiddleCenter", "Expand") or its number.
//
//   template <> struct EnumNames<TextAlignment> { static constexpr const char* names[] = {...}; };
//   template <> struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment> {};
#include "platform/scene/TypeInfo.h"

#include <iterator>
#include <string>

namespace Platform {

template <class E>
struct EnumNames;

namespace detail {
bool ReadNamedEnumIndex(const Json& j, int& out, const char* const* names, int count, LoadContext& ctx);
// The name of value `index`, or the number when it has none.
Json WriteNamedEnumIndex(int index, const char* const* names, int count);
// A number (for enumerations stored as numbers).
Json WriteEnumNumber(long long value);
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
    // `auto`: the JSON type is complete only where field tables are built (FieldTable.h).
    static auto Write(const E& v) { return detail::WriteNamedEnumIndex(static_cast<int>(v), EnumNames<E>::names, Count()); }
};

}  // namespace Platform
